// Journal size: the bytes a minute of play takes in a journal, for a player on the
// keyboard who holds an arrow half the time (the key repeating 30 times a second) and for
// one on a gamepad whose stick moves all the time (60 readings a second, as SDL and the
// browser deliver them), each after the entry form; and a minute with no input at all.
//
//   journal_size
#include <cstdio>
#include <functional>
#include <string>

#include "game/game_main.h"
#include "host/headless/headless_host.h"
#include "tests/support/data_directory.h"

namespace {

constexpr pc::Nanoseconds second = 1'000'000'000;
constexpr pc::Nanoseconds flight_from = 10 * second;

// The journal's size after the form, and after one more minute of `play`.
std::pair<size_t, size_t> sizes(const char* joystick, const std::function<void(headless::HeadlessHost&)>& play) {
    size_t at_flight = 0;
    headless::HeadlessHost host({.start_tick_count = 1000, .drive_directory = test_support::data_directory()});
    host.keep_records(false);
    host.start_journal({&game::game_program()});
    for (const char* key : {"A", "N", "N", "ENTER", "1", "ENTER", joystick, "ENTER"}) host.key_at_time(0, key);
    host.at_time(flight_from, [&] { at_flight = host.journal().size(); });
    play(host);
    host.stop_after(flight_from + 60 * second, 0);
    pc::run_program(game::game_program());
    return {at_flight, host.journal().size()};
}

}  // namespace

int main() {
    const auto keyboard = sizes("N", [](headless::HeadlessHost& host) {
        for (pc::Nanoseconds t = flight_from; t < flight_from + 60 * second; t += second / 30) {
            if ((t / second) % 2 == 0) host.key_at_time(t, (t / (2 * second)) % 2 == 0 ? "UP" : "DOWN");
        }
    });
    const auto gamepad = sizes("Y", [](headless::HeadlessHost& host) {
        int step = 0;
        for (pc::Nanoseconds t = flight_from; t < flight_from + 60 * second; t += second / 60, ++step) {
            host.stick_at_time(t, {{uint32_t(50'000 + (step * 997) % 50'000), uint32_t(20'000 + (step * 331) % 60'000)}, {step % 40 == 0, false}});
        }
    });
    std::printf("the entry form (name, level, joystick answer): %zu bytes with the header\n", keyboard.first);
    std::printf("a minute on the keyboard, an arrow held half the time: %zu bytes\n", keyboard.second - keyboard.first);
    std::printf("a minute on a gamepad, the stick always moving: %zu bytes\n", gamepad.second - gamepad.first);
    const auto idle = sizes("N", [](headless::HeadlessHost&) {});
    std::printf("a minute without a key or the stick (marks of time alone): %zu bytes\n", idle.second - idle.first);
    return 0;
}
