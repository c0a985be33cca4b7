// A whole game on the headless host, answered only through the controls that host/shared
// shows at each waiting point, with the points seen in order.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"
#include "system/keyboard.h"
#include "tests/game/screen_text.h"
#include "tests/support/controls_pilot.h"

namespace {

using namespace test_support;

constexpr pc::Nanoseconds seconds = 1'000'000'000;

// A level 1 game rolled along the ground from airport to airport, a new level asked for
// after it, and the game ended at once in its first frame.
TEST(WaitingPoints, AWholeGameAnsweredByItsControls) {
    WaitingRecorder host(game_test::game_config());
    host.stop_after(3600 * seconds);
    std::deque<Answer> script{
        {WaitingPoint::letter_field, "J"}, {WaitingPoint::letter_field, "O"}, {WaitingPoint::letter_field, "Rub out"},
        {WaitingPoint::letter_field, "E"}, {WaitingPoint::letter_field, "Done"}, {WaitingPoint::digit_field, "1"},
        {WaitingPoint::yes_no_answer, "Yes"},
    };
    script.insert(script.end(), 7, {WaitingPoint::message, "Go on"});
    script.push_back({WaitingPoint::play_again, "New level"});
    script.push_back({WaitingPoint::digit_field, "3"});
    script.push_back({WaitingPoint::flight, "End the game"});
    const game::GameState& g = game::game_state;
    ControlsPilot pilot(host, script, [&]() -> std::string_view { return g.plane_y < 88 ? "Down" : ""; });

    EXPECT_EQ(pc::run_program(game::game_program()), 0);
    EXPECT_TRUE(pilot.script_done());
    EXPECT_EQ(pilot.polls_at_nothing, 0);
    EXPECT_EQ(std::string(g.player_name), "JE      ");
    EXPECT_EQ(g.level_index, 2);
    EXPECT_EQ(game::use_joystick, 1);

    // Calibrating and loading, the form, loading the game, then for each of the seven
    // airport stops the flight to it, its walks and its box, the menu, the level alone
    // and the second game's first frame.
    Points expected{WaitingPoint::none, WaitingPoint::letter_field, WaitingPoint::digit_field,
                    WaitingPoint::yes_no_answer, WaitingPoint::none};
    for (int stop = 0; stop < 7; ++stop) {
        expected.insert(expected.end(), {WaitingPoint::flight, WaitingPoint::none, WaitingPoint::message});
        if (stop < 6) expected.push_back(WaitingPoint::none);
    }
    expected.insert(expected.end(), {WaitingPoint::none, WaitingPoint::play_again, WaitingPoint::none,
                                     WaitingPoint::digit_field, WaitingPoint::none, WaitingPoint::flight});
    EXPECT_EQ(host.points, expected);

    // Once the joystick is chosen the game's polls read its buttons, which close the
    // boxes and end the level's field, and time its stick in flight.
    struct Joystick {
        std::string_view buttons;
        bool stick;
        bool operator==(const Joystick&) const = default;
    };
    std::vector<Joystick> seen;
    for (const Answered& step : pilot.answered) seen.push_back({step.controls.joystick_buttons, step.controls.stick});
    std::vector<Joystick> chosen(7, {"", false});
    chosen.insert(chosen.end(), 7, {"Go on", false});
    chosen.insert(chosen.end(), {{"", false}, {"Done", false}, {"", true}});
    EXPECT_EQ(seen, chosen);
}

}  // namespace
