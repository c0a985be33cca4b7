/*
 * Runs the player entry form on a headless machine and checks what it leaves in the game state, on
 * the screen and at the speaker. Keys are queued as autopilot triggers before the form is called,
 * because the call returns only once its questions are answered. Argument 0 is used for a new
 * player, who gives name, level and joystick; argument 1 keeps the stored name and joystick
 * setting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/game_tunes.h"
#include "game/player_entry_form.h"
#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "system/tune_player.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"

namespace {

using game::game_state;

class PlayerEntryForm : public ::testing::Test {
protected:
    // The game's globals outlive a test, so they are reset here; a form still waiting after 600
    // seconds of virtual time is stopped.
    PlayerEntryForm() : host(game_test::game_config()), pilot(host) {
        game::program_globals().reset_all();
        host.stop_after(600'000'000'000);
    }
    // Must stay declared above the pilot, which is constructed from it.
    headless::HeadlessHost host;
    game_test::Autopilot pilot;
};

TEST_F(PlayerEntryForm, TheLevelSetsTheFuelPeriodAndTheAnswerTheJoystick) {
    struct Case {
        const char* level;
        const char* joystick;
        int16_t level_index, fuel_period, use_joystick;
    };
    // The index is the typed digit less one, and the period is 105 * (3 - index): level 2 gives
    // index 1 and 210.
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
    // Nine bytes: the name padded to eight, and its terminating zero.
    std::memcpy(game_state.player_name, "MIA     ", 9);
    game::use_joystick = 1;
    bool name_shown = false;
    // True at its first call, so the name is read before the level is typed.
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

// The airport stop leaves its tune selected: a level asked after it plays that tune on,
// one step per poll, and the form ends it silent.
TEST_F(PlayerEntryForm, ALevelAskedAfterAnAirportStopPlaysTheAirportTuneOn) {
    game::select_tune(game::airport_tune);
    int polls = 0;
    // Holding the answer back until the 600th check gives the tune time to sound several notes.
    pilot.triggers = {{[&] { return ++polls == 600; }, {"2", "ENTER"}}};
    game::player_entry_form(1);
    std::set<uint16_t> airport_notes;
    for (const uint16_t* note = game::airport_tune.notes; *note != 0; ++note) airport_notes.insert(*note);
    const std::vector<headless::SpeakerChange>& sound = host.speaker_changes();
    size_t notes_heard = 0;
    // A change lasts until the next one, so the final entry, which has no successor, is left out.
    for (size_t i = 0; i + 1 < sound.size(); ++i) {
        // A note is gated on before its divisor is loaded: only what sounds for a while counts.
        if (!(sound[i].gate && sound[i].data) || sound[i + 1].time - sound[i].time < 1'000'000) continue;
        EXPECT_EQ(airport_notes.count(sound[i].divisor), 1u) << sound[i].divisor;
        ++notes_heard;
    }
    // Without this, a silent form would pass the loop above.
    EXPECT_GT(notes_heard, 2u);
    EXPECT_FALSE(pc::speaker_state().gate && pc::speaker_state().data);
}

}  // namespace
