// Writes a journal of a game on the headless host, with keys typed, keys before polls and
// stick moves, for the journal fuzzer's seed, the tests that replay it in the window and
// the benchmarks that go on from it:
//   game_journal FILE [SECONDS] [--with-intro]
// SECONDS of virtual time (20 unless given); with the intro first, ended by Esc at its
// first verse, as the launcher and the page run them.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

#include "host/headless/headless_host.h"
#include "tests/support/data_directory.h"

namespace {

constexpr pc::Nanoseconds second = 1'000'000'000ull;

// The form answered at once, the stick moved, and keys before polls from `polls` on.
void play_the_game(headless::HeadlessHost& host, pc::Nanoseconds from, uint64_t polls) {
    for (const char* key : {"S", "E", "E", "D", "ENTER", "1", "ENTER", "Y", "ENTER"}) host.key_at_time(from, key);
    for (uint64_t poll = polls + 300; poll < polls + 600; poll += 50) host.key_before_poll(poll, "UP");
    for (int i = 0; i < 8; ++i) {
        host.stick_at_time(from + 9 * second + uint64_t(i) * 700'000'000ull, {{uint32_t(i * 12'000), 50'000}, {i % 2 == 0, false}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool with_intro = argc == 4 && std::string_view(argv[3]) == "--with-intro";
    if (argc < 2 || argc > 4 || (argc == 4 && !with_intro)) {
        std::cerr << "usage: game_journal FILE [SECONDS] [--with-intro]\n";
        return 2;
    }
    const pc::Nanoseconds length = (argc >= 3 ? std::strtoull(argv[2], nullptr, 10) : 20) * second;
    headless::HeadlessHost host({.start_tick_count = 4242, .drive_directory = test_support::data_directory()});
    host.stop_after(length, 0);
    if (with_intro) {
        host.start_journal({&intro::intro_program(), &game::game_program()});
        host.key_at_time(40 * second, "ESC");
        if (pc::run_program(intro::intro_program()) == 0) {
            play_the_game(host, pc::virtual_now(), host.keyboard_polls());
            pc::run_program(game::game_program());
        }
    } else {
        host.start_journal({&game::game_program()});
        play_the_game(host, 0, 0);
        pc::run_program(game::game_program());
    }
    host.end_journal();
    std::ofstream(argv[1], std::ios::binary) << host.journal();
    return 0;
}
