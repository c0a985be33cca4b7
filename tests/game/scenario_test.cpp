#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/game_tunes.h"
#include "pc/cost_table.h"
#include "pc/dos_services.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/program.h"
#include "resources/block_table.h"
#include "system/keyboard.h"
#include "system/speed_governor.h"
#include "system/tune_player.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"
#include "tests/support/data_directory.h"

// Whole runs of the game from its start, answered and flown by the autopilot.
namespace {

using game::game_state;
using game_test::Autopilot;
using game_test::BoxSeen;

constexpr pc::Nanoseconds seconds = 1'000'000'000;
constexpr uint32_t tick_vector = 0x1C * 4;

std::vector<std::string> first_lines(const std::vector<BoxSeen>& boxes) {
    std::vector<std::string> lines;
    for (const BoxSeen& box : boxes) lines.push_back(box.line1);
    return lines;
}

const std::vector<std::string> passenger_greetings{"Passenger #1,", "Passenger #2,", "Passenger #3,",
                                                   "Passenger #4,", "Passenger #5,", "Passenger #6,"};

// A run on a fresh machine, stopped as failed after an hour of virtual time.
class GameRun {
public:
    explicit GameRun(const pc::CostProfile& profile = pc::standard_profile(),
                     const std::string& directory = test_support::data_directory())
        : host(with_directory(game_test::game_config(profile), directory)), pilot(host) {
        std::memcpy(&vector_at_start, pc::host_ptr({uint16_t(tick_vector), 0}), sizeof vector_at_start);
        host.stop_after(3600 * seconds);
    }

    int run() { return pc::run_program(game::game_program()); }

    // What every way out leaves: exit code 0, the file closed, every block freed, the tick
    // vector as it was, the speaker silent, 80 x 25 text mode.
    void expect_clean_exit(int code) const {
        EXPECT_EQ(code, 0);
        EXPECT_EQ(pc::open_file_count(), 0u);
        EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
        EXPECT_EQ(game::block_count, 0);
        EXPECT_TRUE(tick_vector_kept());
        const pc::SpeakerState speaker = pc::speaker_state();
        EXPECT_FALSE(speaker.gate && speaker.data);
        EXPECT_EQ(pc::peek_byte({pc::bios_video_mode_offset, pc::bios_data_segment}), 2);
        EXPECT_EQ(pc::cga_mode_register() & 0x02, 0) << "graphics mode still set";
    }

    bool tick_vector_kept() const {
        pc::FarPtr vector{};
        std::memcpy(&vector, pc::host_ptr({uint16_t(tick_vector), 0}), sizeof vector);
        return vector == vector_at_start;
    }

    headless::HeadlessHost host;
    Autopilot pilot;
    pc::FarPtr vector_at_start{};

private:
    static pc::MachineConfig with_directory(pc::MachineConfig config, const std::string& directory) {
        config.drive_directory = directory;
        return config;
    }
};

// On the fast machine the governor's handler is on the tick when the file is refused,
// inside a file call or, for a picture that does not fit its role, between them: the
// refusal takes it off, as every other way out does.
TEST(Game, ARefusedDataFileEndsWithTheGovernorsTickHandlerRemoved) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(::testing::TempDir()) / "game_refused_file";
    const fs::path file = directory / "KPX_AIRD.DB";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const auto copy = [&] { fs::copy_file(SUNNY_JET_DATA_FILE, file); };
    for (const Case& c : {
             Case{"missing", [] {}},
             Case{"cut inside the index", [&] { copy(), fs::resize_file(file, 100); }},
             Case{"the start picture given a sprite's index entry",
                  [&] {
                      copy();
                      std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
                      std::array<char, 8> sprite_entry{};
                      bytes.seekg(2 + 8 * 15).read(sprite_entry.data(), sprite_entry.size());
                      bytes.seekp(2 + 8 * 14).write(sprite_entry.data(), sprite_entry.size());
                  }},
         }) {
        SCOPED_TRACE(c.what);
        fs::remove_all(directory);
        fs::create_directories(directory);
        c.make();
        GameRun game(pc::fast_profile(), directory.string());
        // The pictures are checked as a game is set up, after the form.
        game.pilot.form_answers = {{"a", "ENTER", "1", "ENTER", "n", "ENTER"}};
        ::testing::internal::CaptureStderr();
        const int code = game.run();
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("KPX_AIRD.DB"), std::string::npos);
        EXPECT_NE(code, 0);
        EXPECT_EQ(game::governor_enabled, 1);
        EXPECT_TRUE(game.tick_vector_kept());
        EXPECT_EQ(pc::open_file_count(), 0u);
        EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
    }
    fs::remove_all(directory);
}

TEST(Game, ALevelOneGameCarriesAllSixPassengersAndEndsWithTheClosingCount) {
    GameRun game;
    Autopilot& pilot = game.pilot;
    pilot.form_answers = {{"j", "o", "ENTER", "1", "ENTER", "n", "ENTER"}};
    pilot.menu_answers = {"n"};
    // Rolling on past the airport touches down in the wrong place: at level 1 that only
    // bumps the plane up a row.
    pilot.roll_after_first_stop = true;
    bool bumped_silently = false;
    pilot.triggers = {{[&] {
        if (game_state.passenger != 0 || game_state.plane_y != 80) return false;
        bumped_silently = game_state.scenery_column > 149 && pilot.boxes.size() == 1;
        return true;
    }}};
    game.expect_clean_exit(game.run());

    std::vector<std::string> expected = passenger_greetings;
    expected.push_back("Sunny Jet");
    EXPECT_EQ(first_lines(pilot.boxes), expected);
    ASSERT_EQ(pilot.boxes.size(), 7u);
    EXPECT_EQ(pilot.boxes.back().line2, "SUPER WINNER!");
    EXPECT_TRUE(bumped_silently);
    EXPECT_EQ(pilot.highest_fuel_used, 0);
    EXPECT_EQ(pilot.menus, 1);

    // The last stop: 100 for the trip and 10 for each of 94 fuel steps, on top of what
    // the plane caught in that frame before it touched down.
    const game::GameState& before = pilot.last_flight;
    const game::GameState& at_end = pilot.boxes.back().state;
    uint16_t caught = 0;
    if (at_end.rising_slot.state == game::slot_caught) caught += 50;
    if (at_end.falling_slot.state == game::slot_caught) caught += 50;
    EXPECT_EQ(at_end.score, before.score + caught + 100 + 940);
    EXPECT_EQ(at_end.passenger, game::passenger_count);
}

// Each stop starts the airport tune afresh and stops stepping it where the walks end,
// which is sooner the further along the row the passengers' places are: every stop of a
// game ends in the held last note of a phrase, heard for at least a third of a second.
TEST(Game, EveryAirportStopEndsItsTuneInAPhrasesHeldLastNote) {
    GameRun game;
    Autopilot& pilot = game.pilot;
    pilot.form_answers = {{"j", "o", "ENTER", "1", "ENTER", "n", "ENTER"}};
    pilot.menu_answers = {"n"};
    struct Ending {
        std::ptrdiff_t note;  // counted from 1
        unsigned steps_sounded;
        bool operator==(const Ending&) const = default;
    };
    std::vector<Ending> endings;
    // Looks at the tune when a box comes up; never presses anything.
    pilot.triggers = {{[&] {
        if (pilot.boxes.size() > endings.size()) {
            const std::ptrdiff_t note = game::tune_note_ptr - game::airport_tune.notes;
            const unsigned length = game::airport_tune.lengths[note - 1];
            endings.push_back({note, std::min(length + 4u - game::tune_countdown, length - 1u)});
        }
        return false;
    }}};
    game.expect_clean_exit(game.run());

    const std::vector<std::ptrdiff_t> phrase_ends{13, 23, 18, 14, 11, 10, 5};
    ASSERT_EQ(endings.size(), phrase_ends.size());
    for (size_t stop = 0; stop < endings.size(); ++stop) {
        SCOPED_TRACE(::testing::Message() << "stop " << stop + 1);
        EXPECT_EQ(endings[stop].note, phrase_ends[stop]);
        EXPECT_GE(game::airport_tune.lengths[endings[stop].note - 1], 300);
        EXPECT_GE(endings[stop].steps_sounded, 150u);
    }
}

TEST(Game, ALevelThreeGameRunsOutOfFuelFlyingThroughTheScenery) {
    GameRun game;
    Autopilot& pilot = game.pilot;
    pilot.form_answers = {{"k", "i", "m", "ENTER", "3", "ENTER", "n", "ENTER"}};
    pilot.menu_answers = {"n"};
    pilot.cruise_y = 56;
    game.expect_clean_exit(game.run());

    EXPECT_EQ(first_lines(pilot.boxes), (std::vector<std::string>{"Passenger #1,", "Out of fuel!"}));
    ASSERT_EQ(pilot.boxes.size(), 2u);
    EXPECT_EQ(pilot.boxes[1].line2, "Game over.");
    EXPECT_EQ(pilot.boxes[1].state.fuel_used, game::fuel_steps);
    EXPECT_EQ(pilot.menus, 1);
}

TEST(Game, TouchingDownPastTheAirportWarnsAtLevelTwoButNotAtLevelOne) {
    for (const char* level : {"1", "2"}) {
        GameRun game;
        Autopilot& pilot = game.pilot;
        pilot.form_answers = {{"l", "u", "ENTER", level, "ENTER", "n", "ENTER"}};
        pilot.roll_after_first_stop = true;
        bool lines_in_place = false;
        pilot.triggers = {
            {[&] {
                 if (!game_test::box_on_screen() || game_test::box_line(30) != "Can't land here!") return false;
                 lines_in_place = game_test::text_on_screen(44, 30, "Can't land here!", game_test::box_look) &&
                                  game_test::text_on_screen(46, 55, "You lose fuel!", game_test::box_look);
                 return true;
             }},
            {[&] { return game_state.passenger == 0 && game_state.plane_y == 80; }, {"ESC"}},
        };
        if (std::string(level) == "1") pilot.triggers.pop_front();
        game.expect_clean_exit(game.run());

        if (std::string(level) == "1") {
            EXPECT_EQ(first_lines(pilot.boxes), (std::vector<std::string>{"Passenger #1,"}));
        } else {
            EXPECT_EQ(first_lines(pilot.boxes), (std::vector<std::string>{"Passenger #1,", "Can't land here!"}));
            EXPECT_TRUE(lines_in_place);
            ASSERT_EQ(pilot.boxes.size(), 2u);
            EXPECT_EQ(pilot.boxes[1].line2, "You lose fuel!");
            EXPECT_EQ(pilot.boxes[1].state.plane_y, 88);
        }
        EXPECT_EQ(game_state.plane_y, 80) << level;
    }
}

TEST(Game, PlaysAgainWithYAtTheSameLevelAndWithLAtANewOne) {
    GameRun game;
    Autopilot& pilot = game.pilot;
    const game::GameState& g = game_state;
    pilot.form_answers = {{"r", "o", "s", "a", "ENTER", "3", "ENTER", "n", "ENTER"}};
    pilot.menu_answers = {"y", "L"};
    pilot.cruise_y = 56;
    // The state and the gauge at the first poll of each game.
    std::vector<game::GameState> game_starts;
    std::vector<game_test::GaugeColumns> gauges;
    std::vector<std::string> names_shown;
    const auto game_start = [&](int menus) {
        return [&, menus] {
            if (pilot.menus != menus || game_test::menu_on_screen() || game_test::form_on_screen()) return false;
            game_starts.push_back(g);
            gauges.push_back(game_test::gauge_columns());
            names_shown.push_back(game_test::screen_text(33, 8, 8, game_test::name_look));
            return true;
        };
    };
    std::string name_on_form;
    pilot.triggers = {
        {game_start(0)},
        {game_start(1)},
        {[&] {
             if (!game_test::form_on_screen()) return false;
             name_on_form = game_test::screen_text(38, 60, 8, game_test::form_look);
             return true;
         },
         {"1", "ENTER"}},
        {game_start(2)},
    };
    // The third game ends at its first message box.
    pilot.triggers.push_back({[&] {
        if (game_starts.size() < 3) return false;
        pilot.box_key = "ESC";
        return true;
    }});
    game.expect_clean_exit(game.run());

    EXPECT_EQ(first_lines(pilot.boxes), (std::vector<std::string>{"Passenger #1,", "Out of fuel!", "Passenger #1,",
                                                                   "Out of fuel!", "Passenger #1,"}));
    ASSERT_EQ(game_starts.size(), 3u);
    for (const game::GameState& start : game_starts) {
        EXPECT_EQ(start.score, 0);
        EXPECT_EQ(start.fuel_used, 0);
        EXPECT_EQ(start.passenger, game::no_passenger);
        EXPECT_EQ(start.landing_armed, 1);
        EXPECT_EQ(start.scenery_column, 70);
        EXPECT_EQ(start.scenery_end, 420);
        EXPECT_EQ(start.schedule_index, 0);
        EXPECT_EQ(start.fuel_ticks, 0);
        EXPECT_EQ(start.rising_slot.state, game::slot_free);
        EXPECT_EQ(start.falling_slot.state, game::slot_free);
        EXPECT_EQ(std::string(start.player_name), "ROSA    ");
    }
    EXPECT_EQ(names_shown, (std::vector<std::string>(3, "ROSA    ")));
    EXPECT_EQ(gauges[1], gauges[0]);
    EXPECT_EQ(gauges[2], gauges[0]);
    // Y keeps the level; L asks it again, shows the stored name and asks no more.
    EXPECT_EQ(game_starts[1].level_index, 2);
    EXPECT_EQ(game_starts[1].fuel_period, 105);
    EXPECT_EQ(name_on_form, "ROSA    ");
    EXPECT_EQ(game_starts[2].level_index, 0);
    EXPECT_EQ(game_starts[2].fuel_period, 315);
    EXPECT_EQ(pilot.forms, 2);
    ASSERT_EQ(pilot.boxes.size(), 5u);
    EXPECT_EQ(pilot.boxes[2].state.fuel_used, 0);
}

// ESC ends the game at once from any input poll.
TEST(Game, EscapeEndsTheGameCleanlyFromTheNameTheFlightABoxAndTheMenu) {
    enum class Where { name_field, flight, message_box, menu };
    struct Case {
        const char* name;
        Where where;
    };
    const Case cases[] = {{"name field", Where::name_field},
                          {"flight", Where::flight},
                          {"message box", Where::message_box},
                          {"menu", Where::menu}};
    for (const pc::CostProfile* profile : {&pc::standard_profile(), &pc::fast_profile()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on the " + profile->name + " machine");
            GameRun game(*profile);
            Autopilot& pilot = game.pilot;
            pilot.form_answers = {{"e", "v", "a", "ENTER", "3", "ENTER", "n", "ENTER"}};
            pilot.cruise_y = 56;
            switch (c.where) {
                case Where::name_field:
                    pilot.form_answers = {{"e", "ESC"}};
                    break;
                case Where::flight:
                    pilot.triggers = {{[&] { return pilot.flight_polls == 30; }, {"ESC"}}};
                    break;
                case Where::message_box:
                    pilot.box_key = "ESC";
                    break;
                case Where::menu:
                    pilot.menu_answers = {"ESC"};
                    break;
            }
            game.expect_clean_exit(game.run());
            EXPECT_EQ(game::governor_enabled, profile == &pc::fast_profile() ? 1 : 0);
            EXPECT_EQ(pilot.menus, c.where == Where::menu ? 1 : 0);
            EXPECT_EQ(pilot.boxes.size(), c.where == Where::name_field ? 0u : c.where == Where::menu ? 2u : 1u);
        }
    }
}

TEST(Game, TheFormAsksAgainForAnEmptyNameALevelOutsideOneToThreeAndAnyAnswerButYOrN) {
    GameRun game;
    Autopilot& pilot = game.pilot;
    // Typed a few keys at a time, each once the last have been read.
    for (const std::vector<std::string>& keys : std::vector<std::vector<std::string>>{
             {"ENTER"}, {"b", "BACKSPACE", "ENTER"}, {"b", "o", "b", "ENTER"}, {"4", "ENTER"}, {"0", "ENTER"},
             {"3", "ENTER"}, {"x", "ENTER"}, {"Y", "ENTER"}}) {
        pilot.triggers.push_back({game_test::form_on_screen, keys});
    }
    pilot.box_key = "ESC";
    game.expect_clean_exit(game.run());

    EXPECT_EQ(std::string(game_state.player_name), "BOB     ");
    EXPECT_EQ(game_state.level_index, 2);
    EXPECT_EQ(game_state.fuel_period, 105);
    EXPECT_EQ(game::use_joystick, 1);
    EXPECT_EQ(pilot.forms, 1);
    // The wrong answer's two-cycle beep: each cycle sounds 20000 loop passes and is
    // silent 60000 (and the tick's work inside them).
    const std::vector<headless::SpeakerChange>& sound = game.host.speaker_changes();
    std::vector<size_t> beeps;
    for (size_t i = 0; i + 1 < sound.size(); ++i) {
        if (sound[i].gate && sound[i].data && sound[i].divisor == 16000) beeps.push_back(i);
    }
    ASSERT_EQ(beeps.size(), 2u);
    const pc::CostProfile& cost = pc::cost_profile();
    const auto expect_about = [&](pc::Nanoseconds seen, pc::Nanoseconds passes) {
        const pc::Nanoseconds nominal = passes * cost.delay_loop_pass;
        EXPECT_GE(seen, nominal);
        EXPECT_LE(seen, nominal + nominal / 50'000'000 * cost.timer_interrupt + cost.timer_interrupt +
                            4 * cost.port_access);
    };
    for (const size_t beep : beeps) expect_about(sound[beep + 1].time - sound[beep].time, 20000);
    expect_about(sound[beeps[1]].time - sound[beeps[0] + 1].time, 60000);
}

}  // namespace
