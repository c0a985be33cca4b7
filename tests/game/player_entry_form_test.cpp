#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "game/game_state.h"
#include "game/player_entry_form.h"
#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"

namespace {

using game::game_state;

class PlayerEntryForm : public ::testing::Test {
protected:
    PlayerEntryForm() : host(game_test::game_config()), pilot(host) {
        game::program_globals().reset_all();
        host.stop_after(600'000'000'000);
    }
    headless::HeadlessHost host;
    game_test::Autopilot pilot;
};

TEST_F(PlayerEntryForm, TheLevelSetsTheFuelPeriodAndTheAnswerTheJoystick) {
    struct Case {
        const char* level;
        const char* joystick;
        int16_t level_index, fuel_period, use_joystick;
    };
    const Case cases[] = {{"1", "n", 0, 315, 0}, {"2", "y", 1, 210, 1}, {"3", "N", 2, 105, 0}};
    for (const Case& c : cases) {
        pilot.triggers = {{game_test::form_on_screen, {"d", "a", "n", "ENTER", c.level, "ENTER", c.joystick, "ENTER"}}};
        game::player_entry_form(0);
        EXPECT_EQ(game_state.level_index, c.level_index) << c.level;
        EXPECT_EQ(game_state.fuel_period, c.fuel_period) << c.level;
        EXPECT_EQ(game::use_joystick, c.use_joystick) << c.joystick;
        EXPECT_EQ(std::string(game_state.player_name), "DAN     ");
        EXPECT_TRUE(game_test::text_on_screen(2, 120, "Do you want to use a joystick? (Y/N) ", game_test::form_look));
        const pc::SpeakerState speaker = pc::speaker_state();
        EXPECT_FALSE(speaker.gate && speaker.data);
    }
}

TEST_F(PlayerEntryForm, TheSamePlayerKeepsTheNameAndTheJoystickAndIsAskedOnlyTheLevel) {
    std::memcpy(game_state.player_name, "MIA     ", 9);
    game::use_joystick = 1;
    bool name_shown = false;
    pilot.triggers = {{[&] {
                           name_shown = game_test::text_on_screen(26, 60, "Name: MIA     ", game_test::form_look);
                           return true;
                       },
                       {"2", "ENTER"}}};
    game::player_entry_form(1);
    EXPECT_TRUE(name_shown);
    EXPECT_EQ(game_state.level_index, 1);
    EXPECT_EQ(game::use_joystick, 1);
    EXPECT_TRUE(game_test::text_on_screen(21, 80, "Level (1,2 or 3): 2", game_test::form_look));
    EXPECT_FALSE(game_test::text_on_screen(2, 120, "Do", game_test::form_look));
}

}  // namespace
