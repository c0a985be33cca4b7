// Peak memory of one program run headless: the intro through to "Loading... Please
// Wait.", or the game through its set-up, the first airport stop and two minutes of
// flight. Run one program per process, so that the peak is that program's alone:
//
//   peak_memory intro
//   peak_memory game
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "tests/support/data_directory.h"

namespace {

long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const bool intro = argc > 1 && std::strcmp(argv[1], "intro") == 0;
    const long before = peak_kib();
    headless::HeadlessHost host({.drive_directory = test_support::data_directory()});
    host.keep_records(false);
    int code;
    if (intro) {
        host.on_every_poll([] { pc::press_key('p', 0x19); });
        code = pc::run_program(intro::intro_program());
    } else {
        for (const char* key : {"P", "E", "A", "K", "ENTER", "1", "ENTER", "N", "ENTER"}) host.key_at_time(0, key);
        host.key_at_time(125'000'000'000ull, "ESC");
        // Message boxes empty the type-ahead before they wait, so ENTER goes in at every poll.
        host.on_every_poll([] {
            if (pc::keys_waiting() == 0) pc::press_key(13, 0x1C);
        });
        code = pc::run_program(game::game_program());
    }
    std::printf("%s: exit code %d, peak resident memory %ld KiB (%ld KiB before the machine started)\n",
                intro ? "intro" : "game", code, peak_kib(), before);
    return 0;
}
