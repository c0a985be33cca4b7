// Plays both title animations on the headless host and prints each tune as it was
// heard (a marked note with *): note names, lengths, start and sounding in seconds,
// the cycles of its pitch that sounded, and the time a tune step took, which shows
// where the animation's pace changes. The second tune is printed for both its passes.
//
//   title_tune_timing [sound.f32]
//
// With a file name it also writes the sound of both animations there, as the
// loudspeaker renders it: 32-bit float samples, one channel, 48,000 a second.
#include <cstdio>

#include "intro/title_animations.h"
#include "intro/title_tunes.h"
#include "intro_run.h"
#include "pc/clock.h"
#include "pc/program.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/system/tune_transcript.h"

int main(int argc, char** argv) {
    headless::HeadlessHost host(pc::MachineConfig{.drive_directory = intro_test::data_directory});
    intro::program_globals().reset_all();
    intro::open_resources(pc::reserve_static_text("KPX_AIRD.DB"));
    intro::arena_mark = intro::arena_top;
    intro::title_animation_1();
    std::printf("first animation ends at %.3f s\n", double(pc::virtual_now()) / 1e9);
    intro::title_animation_2();
    const auto& sound = host.speaker_changes();
    const std::vector<float> samples = tune_test::rendered(host);
    const size_t next = tune_test::print_tune("title_tune_1 (* a marked note)", intro::title_tune_1, sound, samples, 0);
    // The crossing outlasts the second tune, which plays a second pass, partly at the
    // slower pace of its end.
    const size_t second = tune_test::print_tune("title_tune_2", intro::title_tune_2, sound, samples, next);
    tune_test::print_tune("title_tune_2, second pass", intro::title_tune_2, sound, samples, second);
    if (argc > 1) {
        std::FILE* out = std::fopen(argv[1], "wb");
        bool written = out != nullptr && std::fwrite(samples.data(), sizeof(float), samples.size(), out) == samples.size();
        if (out != nullptr) written = std::fclose(out) == 0 && written;
        if (!written) {
            std::fprintf(stderr, "title_tune_timing: cannot write %s\n", argv[1]);
            return 1;
        }
    }
}
