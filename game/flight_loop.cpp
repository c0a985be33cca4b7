#include "game/flight_loop.h"

#include "game/airport_stop.h"
#include "game/award_points.h"
#include "game/game_state.h"
#include "game/message_box.h"
#include "game/world_frame_step.h"
#include "graphics/screen_copies.h"
#include "pc/waiting_for.h"
#include "system/keyboard.h"
#include "system/speaker.h"

namespace game {

namespace {


constexpr int16_t leftmost_x = 20;
constexpr int16_t rightmost_x = 40;
constexpr int16_t ground_y = 88;
constexpr int16_t row_step = 8;
constexpr int16_t low_picture_y = 72;
// The lightning misses a plane flying at this row or lower.
constexpr int16_t lightning_floor_y = 64;

// The probe's values for the TV antenna: pixels 3, 2, 1, 0 and 0, 1, 2, 3.
constexpr int16_t antenna_probe = 228;
constexpr int16_t antenna_probe_mirrored = 27;

// The airport window, and the strips past which a touch-down is in the wrong place.
constexpr int16_t airport_first_column = 46;
constexpr int16_t airport_last_column = 129;
constexpr int16_t wrong_place_after_column = 149;

constexpr char cant_land_message[] = "Can't land here!\0You lose fuel!";
constexpr char out_of_fuel_message[] = "Out of fuel!\0Game over.";

// At most one move a frame.
void move_plane_by_input() {
    GameState& g = game_state;
    switch (input_code) {
        case code_left:
            if (g.plane_x > leftmost_x) --g.plane_x;
            break;
        case code_right:
            if (g.plane_x < rightmost_x) ++g.plane_x;
            break;
        case code_up:
            if (g.plane_y > 0) g.plane_y = int16_t(g.plane_y - row_step);
            break;
        case code_down:
            if (g.plane_y < ground_y) g.plane_y = int16_t(g.plane_y + row_step);
            break;
        default:
            break;
    }
    g.plane_frame = g.plane_y >= low_picture_y ? 1 : 0;
}

void catch_objects() {
    GameState& g = game_state;
    ObjectSlot& rising = g.rising_slot;
    if (rising.state != slot_free && in_catch_box(rising.x, rising.y)) {
        award_points(5, 10);
        g.plane_probe = 0;
        rising.state = slot_caught;
    }
    ObjectSlot& falling = g.falling_slot;
    if (falling.state == slot_free) return;
    if (falling.kind != lightning_kind) {
        if (in_catch_box(falling.x, falling.y)) {
            award_points(1, 50);
            falling.state = slot_caught;
            g.plane_probe = 0;
        }
    } else if (in_catch_columns(falling.x) && g.plane_y < lightning_floor_y) {
        award_points(1, -50);
        falling.state = slot_caught;
        g.fuel_ticks = int16_t(g.fuel_period - 1);
    }
}

// Returns 1 when the game has ended.
int16_t touch_down() {
    GameState& g = game_state;
    if (g.scenery_column > wrong_place_after_column) {
        if (g.level_index != 0) message_box(cant_land_message);
        g.plane_y = int16_t(ground_y - row_step);
        return 0;
    }
    if (g.scenery_column >= airport_first_column && g.scenery_column <= airport_last_column &&
        g.landing_armed == 1) {
        return airport_stop();
    }
    return 0;
}

// Only at levels 2 and 3. Returns 1 when the last step has been used.
int16_t burn_fuel() {
    GameState& g = game_state;
    if (g.level_index == 0) return 0;
    ++g.fuel_ticks;
    if (g.fuel_ticks != g.fuel_period) return 0;
    gauge_colour = 0xFFFF;
    g.fuel_ticks = 0;
    toggle_gauge_step(g.fuel_used);
    beep(uint16_t(12000 + 100 * g.fuel_used), 1, 5000, 1);
    ++g.fuel_used;
    if (g.fuel_used != fuel_steps) return 0;
    message_box(out_of_fuel_message);
    return 1;
}

}  // namespace

bool in_catch_columns(int16_t x) {
    const int16_t plane_x = game_state.plane_x;
    return x >= plane_x - 2 && x <= plane_x + 9;
}

bool in_catch_box(int16_t x, int16_t y) {
    const int16_t plane_y = game_state.plane_y;
    return in_catch_columns(x) && y >= plane_y - 16 && y <= plane_y + 16;
}

int16_t flight_rules() {
    GameState& g = game_state;
    if (g.plane_probe == antenna_probe || g.plane_probe == antenna_probe_mirrored) {
        beep(4000, 1, 5000, 5000);
        award_points(1, 200);
        beep(10000, 1, 5000, 5000);
        g.plane_probe = 0;
    }
    catch_objects();
    // Over scenery without climbing: a fuel step in this very frame (none at row 0).
    if (g.plane_probe != 0 && g.plane_y >= g.prev_y && g.plane_y != 0) g.fuel_ticks = int16_t(g.fuel_period - 1);
    g.prev_y = g.plane_y;
    if (g.plane_y == ground_y && touch_down() == 1) return 1;
    return burn_fuel();
}

int16_t flight_frame() {
    poll_input();
    move_plane_by_input();
    // Keys typed ahead are dropped, so each frame acts on one key at most.
    if (input_code != 0) flush_keyboard();
    world_frame_step();
    return flight_rules();
}

void flight_loop() {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::flight);
    while (flight_frame() == 0) {
    }
}

}  // namespace game
