#include "game/airport_stop.h"

#include <cstddef>

#include "game/award_points.h"
#include "game/game_state.h"
#include "game/game_tunes.h"
#include "game/message_box.h"
#include "game/picture_checks.h"
#include "graphics/screen_copies.h"
#include "pc/waiting_for.h"
#include "resources/block_table.h"
#include "resources/resource_file.h"
#include "system/data_file_format.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/tune_player.h"

namespace game {

const std::array<PassengerMessage, 6> passenger_messages{{
    {"Passenger #1,", "Have a nice trip."},
    {"Passenger #2,", "Get on board."},
    {"Passenger #3,", "Fly up to the sky."},
    {"Passenger #4,", "Enjoy your ride."},
    {"Passenger #5,", "Soar in the blue."},
    {"Passenger #6,", "You're a SUNNY JET."},
}};

using WalkFrames = std::array<pc::FarPtr, 2>;
PROGRAM_GLOBAL(WalkFrames, walk_frames, );

// The airport scene is streamed to the screen one row at a time through this.
PROGRAM_STATIC_AREA(airport_row_buffer, 80);

namespace {

namespace resource = data_file_format::resource;
// The column where passengers leave and board the plane, and the rows of the walks.
constexpr int16_t plane_door_x = 40;
constexpr int16_t place_y = 144;
constexpr int16_t walk_off_y = 96;
constexpr int16_t boarding_y = 92;
constexpr int16_t last_fuel_step = 94;

constexpr char closing_message[] = "Sunny Jet\0SUPER WINNER!";

int16_t place_x(int16_t passenger) { return int16_t(9 * passenger); }

// Each step is drawn opaque over the last, with the airport tune going on.
class Walk {
public:
    Walk(int16_t first_resource, int16_t second_resource, int16_t passenger) {
        walk_frames[0] = load_picture(int16_t(first_resource + passenger), passenger_picture);
        walk_frames[1] = load_picture(int16_t(second_resource + passenger), passenger_picture);
    }
    void step(int16_t x, int16_t y) {
        put_image(x, y, walk_frames[size_t(frame_)]);
        play_tune_for(50, 400);
        frame_ = int16_t(1 - frame_);
    }
    void finish() { free_newest_blocks(2); }

private:
    int16_t frame_ = 0;
};

void draw_waiting_passengers() {
    for (int16_t i = 0; i < passenger_count; ++i) {
        if (i == game_state.passenger) continue;
        put_image(place_x(i), place_y, load_picture(int16_t(resource::passengers_standing + i), passenger_picture));
        free_newest_blocks(1);
    }
}

// Along row 96 from the plane toward the place (the place itself is reached by the
// walk down), then down to it.
void walk_off(int16_t passenger) {
    const int16_t a = place_x(passenger);
    Walk walk(resource::passengers_standing, resource::passengers_waving, passenger);
    const int16_t dx = a <= plane_door_x ? -1 : 1;
    for (int16_t x = plane_door_x; x != a; x = int16_t(x + dx)) walk.step(x, walk_off_y);
    for (int16_t y = walk_off_y; y <= place_y; y = int16_t(y + 4)) walk.step(a, y);
    walk.finish();
}

// Up from the place, then along row 92 to the plane.
void board(int16_t passenger) {
    const int16_t a = place_x(passenger);
    Walk walk(resource::passengers_case_left, resource::passengers_case_right, passenger);
    for (int16_t y = place_y; y >= walk_off_y; y = int16_t(y - 4)) walk.step(a, y);
    const int16_t dx = a <= plane_door_x ? 1 : -1;
    for (int16_t x = a; x != plane_door_x; x = int16_t(x + dx)) walk.step(x, boarding_y);
    walk.finish();
}

// Every remaining fuel step becomes 10 points and its column turns to the used look,
// from right to left. The count starts one step past fuel_used: the column of step u
// keeps its look and 94 - u steps count. With fuel_used 0 meanwhile, award_points
// gives no fuel back.
void closing_count() {
    GameState& g = game_state;
    const int16_t used = g.fuel_used;
    g.fuel_used = 0;
    for (int16_t step = int16_t(used + 1); step <= last_fuel_step; ++step) {
        award_points(1, 10);
        toggle_gauge_step(step);
    }
}

}  // namespace

int16_t airport_stop() {
    // The walks read no input; the boxes declare their own wait.
    const pc::WaitingFor waiting_for(pc::WaitingPoint::none);
    GameState& g = game_state;
    speaker_off();
    g.landing_armed = 0;
    get_image(0, 0, 80, 200, playfield);
    load_picture_to_screen(0, resource::airport_scene, airport_row_buffer);
    select_tune(airport_tune);
    draw_waiting_passengers();
    if (g.passenger != no_passenger) walk_off(g.passenger);
    ++g.passenger;
    if (g.passenger != passenger_count) {
        board(g.passenger);
        message_box(reinterpret_cast<const char*>(&passenger_messages[size_t(g.passenger)]));
    }
    speaker_off();
    spin_delay(30000);
    // The game screen comes back as it was, and the play field with it.
    put_image(0, 0, playfield);
    get_image(playfield_x, playfield_y, playfield_width, playfield_height, playfield);
    if (g.passenger != 0) award_points(1, 100);
    if (g.passenger != passenger_count) return 0;
    closing_count();
    message_box(closing_message);
    return 1;
}

}  // namespace game
