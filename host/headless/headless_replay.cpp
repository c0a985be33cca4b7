// Plays a journal back on the headless host as fast as this computer allows, and writes
// what it showed and sounded:
//   headless_replay JOURNAL [--frames DIR] [--sound FILE.wav] [--check FILE]
// --frames saves the picture at every 50 ms of virtual time as DIR/frame-NNNNNN.png and at
// the journal's end as DIR/end.png (where a host that goes on from it starts),
// --sound the speaker's sound through the model of the PC's cone, --check the digests of
// every frame and of the port record (host_shared::ReplayCheck). The data file is read
// from the current directory. Prints the virtual and real time the replay took.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/journal_run.h"
#include "host/shared/kept_file.h"
#include "host/shared/replay_check.h"
#include "host/speaker/speaker_sound.h"
#include "host/speaker/wav_file.h"
#include "pc/host_contract.h"

namespace {

// Saves the frames and keeps the check at each frame's time, one after the other.
void watch_frames(headless::HeadlessHost& host, host_shared::ReplayCheck& check, const std::string& frames) {
    if (check.done()) return;
    host.at_time(check.next_frame(), [&host, &check, &frames] {
        if (!frames.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%06llu.png", static_cast<unsigned long long>(check.next_frame() / check.frame_interval));
            headless::save_screen_png(frames + name);
        }
        check.frame(pc::virtual_now());
        watch_frames(host, check, frames);
    });
}

int usage() {
    std::fprintf(stderr, "usage: headless_replay JOURNAL [--frames DIR] [--sound FILE.wav] [--check FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc % 2 != 0) return usage();
    std::string frames, sound, check_file;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        std::string* value = option == "--frames" ? &frames : option == "--sound" ? &sound : option == "--check" ? &check_file : nullptr;
        if (value == nullptr) return usage();
        *value = argv[i + 1];
    }
    const host_shared::JournalReading reading = headless::read_playable_journal(argv[1], ".");
    if (!reading.message.empty()) std::fprintf(stderr, "headless_replay: %s\n", reading.message.c_str());
    if (!reading.journal) return 1;
    const host_shared::Journal journal = *reading.journal;
    if (!frames.empty()) std::filesystem::create_directories(frames);

    const auto started = std::chrono::steady_clock::now();
    headless::HeadlessHost host(headless::journal_config(journal.start, "."));
    host_shared::ReplayCheck check(journal.end());
    if (!frames.empty() || !check_file.empty()) watch_frames(host, check, frames);
    if (!frames.empty()) host.at_time(journal.end(), [&frames] { headless::save_screen_png(frames + "/end.png"); });
    const int code = headless::run_journal(host, journal);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    check.ports(host.port_writes());
    if (!check_file.empty() && !host_shared::write_kept_file(check_file, check.report())) return 1;
    if (!sound.empty()) {
        const auto samples = size_t(double(pc::virtual_now()) * 1e-9 * speaker::SpeakerSound::sample_rate);
        if (!speaker::write_wav(sound, speaker::render_port_writes(host.port_writes(), samples))) return 1;
    }
    std::printf("replayed %.1f s of virtual time in %.3f s (%.0f times real time), exit code %d\n", double(pc::virtual_now()) * 1e-9,
                seconds, double(pc::virtual_now()) * 1e-9 / seconds, code);
    return 0;
}
