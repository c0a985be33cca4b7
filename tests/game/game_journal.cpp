// Writes a journal of a game on the headless host, with keys typed, keys before polls and
// stick moves, for the journal fuzzer's seed and the tests that replay it in the window
// and the page: game_journal FILE [SECONDS] (20 unless given).
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "game/game_main.h"
#include "host/headless/headless_host.h"
#include "tests/support/data_directory.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: game_journal FILE [SECONDS]\n";
        return 2;
    }
    const pc::Nanoseconds length = (argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 20) * 1'000'000'000ull;
    headless::HeadlessHost host({.start_tick_count = 4242, .drive_directory = test_support::data_directory()});
    host.start_journal({&game::game_program()});
    for (const char* key : {"S", "E", "E", "D", "ENTER", "1", "ENTER", "Y", "ENTER"}) host.key_at_time(0, key);
    for (uint64_t poll = 300; poll < 600; poll += 50) host.key_before_poll(poll, "UP");
    for (int i = 0; i < 8; ++i) host.stick_at_time(9'000'000'000ull + uint64_t(i) * 700'000'000ull, {{uint32_t(i * 12'000), 50'000}, {i % 2 == 0, false}});
    host.stop_after(length, 0);
    pc::run_program(game::game_program());
    host.end_journal();
    std::ofstream(argv[1], std::ios::binary) << host.journal();
    return 0;
}
