#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/airport_stop.h"
#include "game/game_state.h"
#include "game/message_box.h"
#include "graphics/image_record.h"
#include "pc/memory.h"
#include "resources/block_table.h"
#include "system/program_globals.h"
#include "tests/game/new_game_fixture.h"
#include "tests/game/screen_text.h"

namespace {

using game::game_state;
using game_test::NewGame;

std::vector<uint8_t> video_memory() {
    const uint8_t* video = pc::host_ptr({0, pc::video_segment});
    return {video, video + pc::video_memory_size};
}

// The screen with the score's five digits blanked, for comparing all but the score.
std::vector<uint8_t> screen_but_score() {
    std::vector<uint8_t> bytes = video_memory();
    for (int y = 183; y < 191; ++y) {
        for (int x = 41; x < 51; ++x) bytes[size_t((y / 2) * 80 + (y % 2) * 0x2000 + x)] = 0;
    }
    return bytes;
}

bool playfield_is_screen_window() {
    const uint8_t* pixels = game::pixels_of(game::playfield);
    for (int row = 0; row < game::playfield_height; ++row) {
        for (int column = 0; column < game::playfield_width; ++column) {
            if (pixels[row * game::playfield_width + column] !=
                game_test::screen_byte(game::playfield_x + column, game::playfield_y + row)) {
                return false;
            }
        }
    }
    return true;
}

using AirportStop = NewGame;

TEST_F(AirportStop, CarriesTheNextPassengerAndPutsTheGameScreenBack) {
    for (int16_t on_board = game::no_passenger; on_board < game::passenger_count - 1; ++on_board) {
        game_state.passenger = on_board;
        game_state.landing_armed = 1;
        game_state.score = 1000;
        game_state.fuel_used = 0;
        pilot.clear_boxes();
        const std::vector<uint8_t> before = screen_but_score();
        const int16_t blocks = game::block_count;

        EXPECT_EQ(game::airport_stop(), 0);

        const int16_t boarded = int16_t(on_board + 1);
        EXPECT_EQ(game_state.passenger, boarded);
        EXPECT_EQ(game_state.landing_armed, 0);
        // The first stop of a game only boards; every later one is worth 100 points.
        EXPECT_EQ(game_state.score, boarded == 0 ? 1000 : 1100) << on_board;
        ASSERT_EQ(pilot.boxes.size(), 1u) << on_board;
        EXPECT_EQ(pilot.boxes[0].line1, "Passenger #" + std::to_string(boarded + 1) + ",");
        EXPECT_EQ(pilot.boxes[0].line2, game::passenger_messages[size_t(boarded)].line2);
        EXPECT_TRUE(screen_but_score() == before) << on_board;
        EXPECT_TRUE(playfield_is_screen_window()) << on_board;
        EXPECT_EQ(game::block_count, blocks) << on_board;
    }
}

TEST_F(AirportStop, TheSixthTripEndsWithTenPointsForEveryFuelStepAfterTheNextOne) {
    struct Case {
        int16_t fuel_used;  // before the stop, which gives one step back first
        uint16_t points;
    };
    const Case cases[] = {{0, 100 + 940}, {11, 100 + 840}, {game::fuel_steps, 100}};
    for (const Case& c : cases) {
        game_state.passenger = game::passenger_count - 1;
        game_state.score = 0;
        set_fuel_used(c.fuel_used);
        pilot.clear_boxes();
        EXPECT_EQ(game::airport_stop(), 1) << c.fuel_used;
        EXPECT_EQ(game_state.passenger, game::passenger_count);
        EXPECT_EQ(game_state.score, c.points) << c.fuel_used;
        EXPECT_EQ(game_state.fuel_used, 0) << c.fuel_used;
        // The step kept is the one given back just before the count: its column keeps
        // its look, and every step after it turns to the used look.
        const int16_t kept = int16_t(std::max(c.fuel_used - 1, 0));
        std::array<bool, game::fuel_steps> used = game_test::first_steps_used(game::fuel_steps);
        used[size_t(kept)] = false;
        EXPECT_EQ(gauge_used(), used) << c.fuel_used;
        ASSERT_EQ(pilot.boxes.size(), 1u) << c.fuel_used;
        EXPECT_EQ(pilot.boxes[0].line1, "Sunny Jet");
        EXPECT_EQ(pilot.boxes[0].line2, "SUPER WINNER!");
        // The next case starts from a full gauge again.
        game_state.fuel_used = 0;
        for (int16_t step = 0; step < game::fuel_steps; ++step) {
            if (used[size_t(step)]) game::toggle_gauge_step(step);
        }
    }
}

class MessageBox : public ::testing::Test {
protected:
    MessageBox() : host(game_test::game_config()) { game::program_globals().reset_all(); }
    headless::HeadlessHost host;
};

TEST_F(MessageBox, ShowsTheNameAndBothLinesCentredAndPutsTheScreenBackAfterEnterOnly) {
    uint8_t* video = pc::host_ptr({0, pc::video_segment});
    for (size_t i = 0; i < pc::video_memory_size; ++i) video[i] = uint8_t(i * 37 + i / 91);
    const std::vector<uint8_t> before = video_memory();
    std::memcpy(game_state.player_name, "PAT     ", 9);

    int polls = 0;
    bool shown_whole = true;
    host.on_every_poll([&] {
        ++polls;
        if (pc::keys_waiting() != 0) return;
        if (polls < 20) {
            shown_whole = shown_whole && game_test::text_on_screen(41, 4, "PAT     ", game_test::box_look) &&
                          game_test::text_on_screen(44, 30, "Can't land here!", game_test::box_look) &&
                          game_test::text_on_screen(46, 55, "You lose fuel!", game_test::box_look) &&
                          game_test::box_on_screen();
        }
        game_test::press(polls < 10 ? "a" : polls < 20 ? "SPACE" : "ENTER");
    });
    game::message_box("Can't land here!\0You lose fuel!");
    EXPECT_TRUE(shown_whole);
    EXPECT_GE(polls, 20);
    EXPECT_TRUE(video_memory() == before);
}

}  // namespace
