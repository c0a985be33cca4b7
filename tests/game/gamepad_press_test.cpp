#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/award_points.h"
#include "game/flight_loop.h"
#include "game/game_state.h"
#include "game/message_box.h"
#include "game/world_frame_step.h"
#include "graphics/entry_field.h"
#include "pc/clock.h"
#include "system/keyboard.h"
#include "tests/game/new_game_fixture.h"

// A gamepad button pressed at any moment of the game's polls, the stick's axis counts
// included, is seen by the next poll that reads the buttons, and a press held for 300 ms
// counts once.
namespace {

using pc::Nanoseconds;

constexpr Nanoseconds ms = 1'000'000;
// The moment of the press, from the first poll of a wait or a frame: 20 ms in steps of
// 50 us, so that it falls in every part of a poll (its keyboard request, its button read,
// its two axis counts) and between polls.
constexpr Nanoseconds sweep_step = 50'000;
constexpr Nanoseconds sweep_length = 20 * ms;
constexpr Nanoseconds hold = 300 * ms;

class GamepadPress : public game_test::NewGame {
protected:
    GamepadPress() {
        host.on_every_poll({});
        headless::HeadlessHost::set_stick(0.0, 0.0);
        game::use_joystick = 1;
    }

    // Presses button 0 `after` from the next keyboard poll and lets it go 300 ms later.
    // Returns when it is let go, known from that poll on.
    std::shared_ptr<Nanoseconds> press_after(Nanoseconds after) {
        auto released = std::make_shared<Nanoseconds>(~Nanoseconds{0});
        host.before_poll(host.keyboard_polls() + 1, [this, after, released] {
            const Nanoseconds down = pc::virtual_now() + after;
            host.at_time(down, [] { pc::set_stick_button(0, true); });
            host.at_time(down + hold, [] { pc::set_stick_button(0, false); });
            *released = down + hold;
        });
        return released;
    }

    // Polls as the flight does, once a frame, until 60 ms after the press was let go
    // (known once the first poll has run); returns how many polls gave ENTER.
    static int enters_in_flight(const Nanoseconds& released) {
        int enters = 0;
        do {
            enters += game::poll_input() == game::code_enter;
            game::world_frame_step();
        } while (pc::virtual_now() < released + 60 * ms);
        return enters;
    }

    // For every moment of the sweep: the press ends `wait` (which an ENTER key ends too, 10
    // ms after the press is let go, should the press go unseen), and the polls after it
    // see no second ENTER while the button is held. Returns the moments that failed.
    std::vector<std::string> sweep(const std::function<void()>& wait) {
        std::vector<std::string> failed;
        for (Nanoseconds after = 0; after < sweep_length; after += sweep_step) {
            const auto released = press_after(after);
            host.on_every_poll([released] {
                if (pc::virtual_now() > *released + 10 * ms && pc::keys_waiting() == 0) game_test::press("ENTER");
            });
            wait();
            host.on_every_poll({});
            if (pc::virtual_now() > *released + 10 * ms) {
                failed.push_back(std::to_string(after / 1000) + " us: not seen");
            } else if (const int again = enters_in_flight(*released); again != 0) {
                failed.push_back(std::to_string(after / 1000) + " us: seen " + std::to_string(1 + again) + " times");
            }
        }
        return failed;
    }

    static std::string listed(const std::vector<std::string>& failed) {
        std::string text = std::to_string(failed.size()) + " of " + std::to_string(sweep_length / sweep_step) + ":";
        for (const std::string& one : failed) text += " " + one + ";";
        return text;
    }
};

TEST_F(GamepadPress, EndsEachWaitOfTheGameOnceWheneverItComes) {
    std::array<char, 2> level{};
    struct Case {
        const char* name;
        std::function<void()> wait;
    };
    const Case cases[] = {
        {"a message box", [] { game::message_box("Hello there!\0Fly with me!"); }},
        {"the level field", [&level] { game::read_field(57, 80, 1, level.data()); }},
        {"out of fuel",
         [] {
             fly_at(2, 30, 40);
             game::game_state.fuel_used = game::fuel_steps - 1;
             game::game_state.fuel_ticks = int16_t(game::game_state.fuel_period - 1);
             ASSERT_EQ(game::flight_rules(), 1);
         }},
    };
    for (const Case& c : cases) EXPECT_EQ(listed(sweep(c.wait)), listed({})) << c.name;
}

TEST_F(GamepadPress, IsOneEnterInFlightWheneverInTheFrameItComes) {
    fly_at(0, 30, 40);
    std::vector<std::string> failed;
    for (Nanoseconds after = 0; after < sweep_length; after += sweep_step) {
        const auto released = press_after(after);
        if (const int enters = enters_in_flight(*released); enters != 1) {
            failed.push_back(std::to_string(after / 1000) + " us: seen " + std::to_string(enters) + " times");
        }
    }
    EXPECT_EQ(listed(failed), listed({}));
}

}  // namespace
