#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/play_again_menu.h"
#include "system/keyboard.h"
#include "tests/game/new_game_fixture.h"

namespace {

using game::game_state;
using game_test::NewGame;

using PlayAgain = NewGame;

// A game played to its end leaves every field somewhere else; Y and L both start the
// next game from the same state, with the objects gone, and only L asks the level.
TEST_F(PlayAgain, YAndLResetEveryFieldOfTheGameAndKeepThePlayer) {
    struct Case {
        const char* answer;
        std::vector<std::string> level_keys;
        int16_t level_index, fuel_period;
    };
    const Case cases[] = {{"y", {}, 2, 105}, {"L", {"2", "ENTER"}, 1, 210}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        game::GameState& g = game_state;
        std::memcpy(g.player_name, "ZOE     ", 9);
        game::use_joystick = 1;
        g.level_index = 2;
        g.fuel_period = 105;
        g.score = 1234;
        set_fuel_used(20);
        g.fuel_ticks = 77;
        g.passenger = 3;
        g.landing_armed = 0;
        g.plane_x = g.prev_x = 25;
        g.plane_y = g.prev_y = 16;
        g.plane_frame = 0;
        g.plane_probe = 0x55;
        g.schedule_index = 9;
        g.scenery_column = 300;
        g.scenery_end = 350;
        g.rising_slot = {1, 1, game::slot_shown, 44, 30, 1, 2};
        g.falling_slot = {0, 0, game::slot_caught, 12, 40, -2, 1};
        pilot.menu_answers = {c.answer};
        if (!c.level_keys.empty()) pilot.form_answers = {c.level_keys};

        game::play_again_menu();

        EXPECT_EQ(g.rising_slot.state, game::slot_free);
        EXPECT_EQ(g.falling_slot.state, game::slot_free);
        EXPECT_EQ(g.score, 0);
        EXPECT_EQ(g.fuel_used, 0);
        EXPECT_EQ(g.fuel_ticks, 0);
        EXPECT_EQ(g.passenger, game::no_passenger);
        EXPECT_EQ(g.landing_armed, 1);
        EXPECT_EQ(g.schedule_index, 0);
        EXPECT_EQ(g.scenery_column, 70);
        EXPECT_EQ(g.scenery_end, 420);
        // The plane stands on the ground at the airport in its low picture.
        EXPECT_EQ(g.plane_x, 30);
        EXPECT_EQ(g.prev_x, 30);
        EXPECT_EQ(g.plane_y, 88);
        EXPECT_EQ(g.prev_y, 88);
        EXPECT_EQ(g.plane_frame, 1);
        EXPECT_EQ(g.level_index, c.level_index);
        EXPECT_EQ(g.fuel_period, c.fuel_period);
        EXPECT_EQ(std::string(g.player_name), "ZOE     ");
        EXPECT_EQ(game::use_joystick, 1);
        EXPECT_EQ(pilot.forms, c.level_keys.empty() ? 0 : 1);
        EXPECT_EQ(gauge_used(), game_test::first_steps_used(0));
        EXPECT_EQ(game_test::screen_text(33, 8, 8, game_test::name_look), "ZOE     ");
        pilot.forms = 0;
    }
}

// An extended key answers nothing, though these keys' scan codes are the codes of Y, y,
// L, l and n; the L after it is the answer.
TEST_F(PlayAgain, ExtendedKeysAnswerNothing) {
    for (const char* key : {"SHIFT+F6", "ALT+2", "KP5", "ALT+F5", "ALT+F7"}) {
        SCOPED_TRACE(key);
        // Each wait takes one key: its 00h and its scan code are two polls.
        const uint64_t first_poll = host.keyboard_polls() + 1;
        host.key_before_poll(first_poll, key);
        host.key_before_poll(first_poll + 2, "L");
        pilot.form_answers = {{"2", "ENTER"}};
        pilot.forms = 0;
        game::play_again_menu();
        EXPECT_EQ(pilot.forms, 1);
        EXPECT_EQ(game_state.level_index, 1);
    }
}

}  // namespace
