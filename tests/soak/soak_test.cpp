#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/dos_services.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "resources/block_table.h"
#include "tests/support/data_directory.h"

// Long play with random keys, stick and buttons, checking the game's invariants at
// every keyboard poll (once a frame in flight). SUNNY_JET_SOAK_MINUTES sets the virtual
// minutes of play at each level; the default is a short run for every test pass.
namespace {

using pc::Nanoseconds;

constexpr Nanoseconds minute = 60'000'000'000ull;

Nanoseconds soak_length() {
    const char* minutes = std::getenv("SUNNY_JET_SOAK_MINUTES");
    return (minutes != nullptr ? std::stoull(minutes) : 10) * minute;
}

// Every key a child might press, but ESC: letters, digits, punctuation and the
// extended keys, with the arrows and ENTER given more weight so that games go on.
const std::vector<std::string>& key_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> keys;
        for (char c = 'a'; c <= 'z'; ++c) keys.push_back(std::string(1, c));
        for (char c = 'A'; c <= 'Z'; ++c) keys.push_back(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) keys.push_back(std::string(1, c));
        for (const char* key : {";", "<", ",", ".", "SPACE", "BACKSPACE", "TAB", "F1", "F2", "F5", "F10", "HOME",
                                "PGUP", "PGDN", "DEL", "ALT+F5", "CTRL+C", "ALT+L"}) {
            keys.push_back(key);
        }
        for (int weight = 0; weight < 12; ++weight) {
            for (const char* key : {"UP", "DOWN", "LEFT", "RIGHT", "ENTER"}) keys.push_back(key);
        }
        return keys;
    }();
    return names;
}

// The pictures of one game and their work buffers: the index, 24 sprites and masks, 770
// strips and 6 buffers.
constexpr int16_t blocks_of_a_game = 801;

struct SoakCounts {
    uint64_t polls = 0;
    uint64_t runs = 0;
    uint64_t max_passenger = 0;
};

void check_invariants(SoakCounts& counts) {
    const game::GameState& s = game::game_state;
    ++counts.polls;
    ASSERT_GE(s.fuel_used, 0);
    ASSERT_LE(s.fuel_used, 95);
    ASSERT_GE(s.passenger, -1);
    ASSERT_LE(s.passenger, 6);
    for (const game::ObjectSlot* slot : {&s.rising_slot, &s.falling_slot}) {
        ASSERT_TRUE(slot->state == 0 || slot->state == 1 || slot->state == 9999) << slot->state;
    }
    // Between games the table holds only the index; during one, every picture of it.
    ASSERT_TRUE(game::block_count == 1 || game::block_count == blocks_of_a_game) << game::block_count;
    ASSERT_EQ(pc::far_heap_blocks_in_use(), size_t(game::block_count)) << "a block outside the table";
    counts.max_passenger = std::max<uint64_t>(counts.max_passenger, uint64_t(s.passenger + 1));
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, RandomPlayKeepsTheGameWithinItsInvariants) {
    const int level = GetParam();
    std::mt19937 random(uint32_t(level) * 7919u);
    SoakCounts counts;
    const Nanoseconds length = soak_length();
    Nanoseconds played = 0;
    while (played < length && !HasFatalFailure()) {
        headless::HeadlessHost host({.start_tick_count = uint32_t(random()), .drive_directory = test_support::data_directory()});
        host.keep_records(false);
        host.stop_after(length - played);
        // The first form is answered so that play starts at this level.
        host.key_before_poll(1, "S");
        host.key_before_poll(2, "ENTER");
        host.key_before_poll(3, std::to_string(level));
        host.key_before_poll(4, "ENTER");
        host.key_before_poll(5, random() % 2 ? "Y" : "N");
        host.key_before_poll(6, "ENTER");
        host.on_every_poll([&] {
            check_invariants(counts);
            if (::testing::Test::HasFatalFailure()) throw pc::MachineStop{-2};
            if (host.keyboard_polls() < 8) return;
            if (random() % 4 == 0) {
                const auto& names = key_names();
                const auto key = headless::key_by_name(names[random() % names.size()]);
                pc::press_key(key->character, key->scan_code);
            }
            if (random() % 16 == 0) {
                headless::HeadlessHost::set_stick(double(random() % 3) - 1.0, double(random() % 3) - 1.0);
            }
            if (random() % 32 == 0) pc::set_stick_button(int(random() % 2), random() % 2 == 0);
        });
        const int code = pc::run_program(game::game_program());
        played += pc::virtual_now();
        ++counts.runs;
        // The program ends only by "N" (exit code 0) or by the time limit.
        ASSERT_TRUE(code == 0 || code == -1) << code;
        if (code == 0) {
            EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u) << "every block freed at the end";
            EXPECT_EQ(pc::open_file_count(), 0u);
        }
    }
    RecordProperty("keyboard_polls", std::to_string(counts.polls));
    RecordProperty("program_runs", std::to_string(counts.runs));
    RecordProperty("most_passengers_seen", std::to_string(counts.max_passenger));
}

INSTANTIATE_TEST_SUITE_P(EachLevel, Soak, ::testing::Values(1, 2, 3));

}  // namespace
