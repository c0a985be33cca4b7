#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/airport_stop.h"
#include "game/game_state.h"
#include "game/game_tunes.h"
#include "game/message_box.h"
#include "graphics/image_record.h"
#include "pc/cost_table.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "resources/block_table.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "tests/game/new_game_fixture.h"
#include "tests/game/screen_text.h"
#include "tests/support/data_file_reader.h"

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
        const std::string digits_before = game_test::screen_text(41, 183, 5, game_test::form_look);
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
        // The points are drawn on the game screen once it is back; the first stop
        // draws none.
        EXPECT_EQ(game_test::screen_text(41, 183, 5, game_test::form_look), boarded == 0 ? digits_before : "01100")
            << on_board;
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

constexpr pc::Nanoseconds millisecond = 1'000'000;

// One picture put on the screen: resource number and place.
struct Put {
    int resource, x, y;
};

// The puts of a stop with a passenger on board (-1 for none): the five others standing
// at their places; the one on board walking off along row 96 from column 40 toward
// their place, one column a step, and down to it four rows a step; the next one up
// from their place four rows a step and along row 92 to column 40. Each walk shows its
// two pictures in turn, starting with the first.
std::vector<Put> stop_puts(int on_board) {
    std::vector<Put> puts;
    for (int i = 0; i < game::passenger_count; ++i) {
        if (i != on_board) puts.push_back({40 + i, 9 * i, 144});
    }
    if (on_board >= 0) {
        const int a = 9 * on_board;
        const int frames[2] = {40 + on_board, 46 + on_board};
        int f = 0;
        for (int x = 40; x != a; x += a <= 40 ? -1 : 1, f ^= 1) puts.push_back({frames[f], x, 96});
        for (int y = 96; y <= 144; y += 4, f ^= 1) puts.push_back({frames[f], a, y});
    }
    const int next = on_board + 1;
    if (next < game::passenger_count) {
        const int a = 9 * next;
        const int frames[2] = {52 + next, 58 + next};
        int f = 0;
        for (int y = 144; y >= 96; y -= 4, f ^= 1) puts.push_back({frames[f], a, y});
        for (int x = a; x != 40; x += a <= 40 ? 1 : -1, f ^= 1) puts.push_back({frames[f], x, 92});
    }
    return puts;
}

bool picture_shown(const data_test::Image& image, int x, int y) {
    for (int row = 0; row < image.height; ++row) {
        for (int column = 0; column < image.width; ++column) {
            if (game_test::screen_byte(x + column, y + row) != image.byte(column, row)) return false;
        }
    }
    return true;
}

// The screen looked at every millisecond of virtual time: each put must show, in its
// order, with nothing else drawn, and a walking step lasts its 50 tune steps of 400
// loop passes each.
TEST_F(AirportStop, PassengersWalkTheirRowsAndColumnsStepByStepWithTheirTwoPicturesInTurn) {
    for (const int first : {40, 41, 42, 43, 44, 45, 52, 53, 54, 55, 56, 57}) {
        ASSERT_NE(data_test::data_file().image(first).pixels, data_test::data_file().image(first + 6).pixels)
            << "the two pictures of a walk must differ for the test to tell them apart";
    }
    std::vector<Put> expected;
    std::vector<pc::Nanoseconds> shown_at;
    // The airport scene with the puts so far: nothing else may change the screen.
    const data_test::Image& scene = data_test::data_file().image(39);
    ASSERT_EQ(scene.width, 80);
    std::vector<uint8_t> composed;
    size_t first_stray_put = ~size_t{0};
    std::function<void(pc::Nanoseconds)> look = [&](pc::Nanoseconds time) {
        const size_t k = shown_at.size();
        if (k < expected.size()) {
            const Put& put = expected[k];
            const data_test::Image& image = data_test::data_file().image(put.resource);
            if (picture_shown(image, put.x, put.y)) {
                shown_at.push_back(time);
                for (int row = 0; row < image.height; ++row) {
                    for (int column = 0; column < image.width; ++column) {
                        composed[size_t((put.y + row) * 80 + put.x + column)] = image.byte(column, row);
                    }
                }
                for (int y = 0; y < 200 && first_stray_put > k; ++y) {
                    for (int x = 0; x < 80; ++x) {
                        if (game_test::screen_byte(x, y) != composed[size_t(y * 80 + x)]) first_stray_put = k;
                    }
                }
            }
        }
        host.at_time(time + millisecond, [&look, time] { look(time + millisecond); });
    };
    look(pc::virtual_now());

    const pc::Nanoseconds step = 50 * 400 * pc::cost_profile().delay_loop_pass;
    for (const int on_board : {-1, 4, 5}) {
        SCOPED_TRACE("passenger on board " + std::to_string(on_board));
        game_state.passenger = int16_t(on_board);
        game_state.landing_armed = 1;
        expected = stop_puts(on_board);
        shown_at.clear();
        composed = scene.pixels;
        first_stray_put = ~size_t{0};
        game::airport_stop();
        EXPECT_EQ(first_stray_put, ~size_t{0}) << "the screen changed elsewhere by put " << first_stray_put;
        ASSERT_EQ(shown_at.size(), expected.size()) << "the put that did not show: resource "
                                                    << expected[shown_at.size()].resource << " at "
                                                    << expected[shown_at.size()].x << ", "
                                                    << expected[shown_at.size()].y;
        // The airport tune plays while they walk.
        std::set<uint16_t> airport_notes;
        for (const uint16_t* note = game::airport_tune.notes; *note != 0; ++note) airport_notes.insert(*note);
        size_t notes_heard = 0;
        const std::vector<headless::SpeakerChange>& sound = host.speaker_changes();
        const pc::Nanoseconds walks_start = shown_at[on_board < 0 ? 6 : 5];
        for (size_t i = 0; i + 1 < sound.size(); ++i) {
            // A note is gated on before its divisor is loaded: only what sounds for a
            // while counts.
            const bool heard = sound[i].gate && sound[i].data && sound[i + 1].time - sound[i].time > millisecond;
            if (!heard || sound[i].time < walks_start || sound[i].time > shown_at.back()) continue;
            EXPECT_EQ(airport_notes.count(sound[i].divisor), 1u) << sound[i].divisor;
            ++notes_heard;
        }
        EXPECT_GT(notes_heard, 0u);
        for (size_t i = 6; i < expected.size(); ++i) {
            // The next walk's pictures are loaded between the two walks.
            if (expected[i].resource >= 52 && expected[i - 1].resource < 52) continue;
            EXPECT_GE(shown_at[i] - shown_at[i - 1], step - millisecond) << "step " << i;
            EXPECT_LE(shown_at[i] - shown_at[i - 1], step + 4 * millisecond) << "step " << i;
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
    // The engine drones when the box comes up; the box silences it.
    game::set_tone(20000);
    game::speaker_on();
    bool silent = true;
    host.on_every_poll([&] {
        ++polls;
        silent = silent && !(pc::speaker_state().gate && pc::speaker_state().data);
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
    EXPECT_TRUE(silent);
    EXPECT_GE(polls, 20);
    EXPECT_TRUE(video_memory() == before);
}

}  // namespace
