// Writes every tune and effect of the two programs as the loudspeaker plays it in each
// voice at the first volume step, to be listened to: DIRECTORY/NAME_VOICE.wav, 48 kHz
// mono 16-bit (title_tune_1_pc.wav, title_tune_1_soft.wav...).
//
//   voice_sounds DIRECTORY
#include <cstdio>
#include <string>

#include "tests/speaker/program_sounds.h"
#include "tests/support/output_directory.h"
#include "host/speaker/wav_file.h"

int main(int argc, char** argv) {
    const std::string directory = test_support::output_directory(argc, argv);
    if (directory.empty()) return 2;
    int failed = 0;
    for (const speaker_test::ProgramSound& sound : speaker_test::program_sounds()) {
        std::string name = sound.name;
        for (char& c : name) c = c == ' ' ? '_' : c;
        for (const auto& [voice, voice_name] : {std::pair{speaker::Voice::pc, "pc"}, std::pair{speaker::Voice::soft, "soft"}}) {
            const std::string path = directory + "/" + name + "_" + voice_name + ".wav";
            if (!speaker::write_wav(path, speaker_test::heard(sound.record, voice))) {
                std::fprintf(stderr, "voice_sounds: cannot write %s\n", path.c_str());
                failed = 1;
            }
        }
    }
    return failed;
}
