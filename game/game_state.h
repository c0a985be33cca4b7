#pragma once
#include <array>
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/data_file_format.h"

// The game's global state, shared by the entry form, the flight loop, the world frame
// step and the airport stop.
namespace game {

// A flying object. x and y are its top-left corner in the play field; dx is subtracted
// from x each frame, dy moves it up in the rising slot and down in the falling slot.
struct ObjectSlot {
    int16_t kind = 0;
    int16_t frame = 0;
    int16_t state = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t dx = 0;
    int16_t dy = 0;
};

constexpr int16_t slot_free = 0;
constexpr int16_t slot_shown = 1;
// Caught: erased and freed by the next frame step.
constexpr int16_t slot_caught = 9999;
// The falling slot's third kind, spawned only at level 3.
constexpr int16_t lightning_kind = 2;

constexpr int16_t name_length = 8;
constexpr int16_t no_passenger = -1;
constexpr int16_t passenger_count = 6;

struct GameState {
    // 8 characters and the terminator, as read_field leaves them. The joystick switch
    // lives with the keyboard poll that reads it (use_joystick, system/keyboard.h).
    char player_name[name_length + 1] = "        ";
    int16_t level_index = 0;
    int16_t fuel_period = 0;
    // Deliberate change: unsigned, 0 to 65535, the five digits shown, so that a score past 32767
    // never turns negative (award_points holds it within that range).
    uint16_t score = 0;
    int16_t fuel_used = 0;
    int16_t fuel_ticks = 0;
    int16_t passenger = no_passenger;
    int16_t landing_armed = 1;
    int16_t plane_x = 0;
    int16_t prev_x = 0;
    int16_t plane_y = 0;
    int16_t prev_y = 0;
    int16_t plane_frame = 0;
    int16_t plane_probe = 0;
    int16_t schedule_index = 0;
    int16_t scenery_column = 0;
    int16_t scenery_end = 0;
    ObjectSlot rising_slot;
    ObjectSlot falling_slot;
};

extern GameState game_state;

// Where a new game's scenery starts: strip 70 of schedule entry 0, which ends at 420,
// joining on to the start picture's play-field window.
constexpr int16_t first_scenery_column = 70;
constexpr int16_t first_scenery_end = 420;

// The loaded pictures, each in its own block of the BlockTable.
constexpr int16_t scenery_strip_count = data_file_format::resource::strip_count;
using PicturePair = std::array<pc::FarPtr, 2>;
extern PicturePair plane_images;
extern PicturePair plane_masks;
extern std::array<PicturePair, 2> rising_images;
extern std::array<PicturePair, 2> rising_masks;
extern std::array<PicturePair, 3> falling_images;
extern std::array<PicturePair, 3> falling_masks;
extern std::array<pc::FarPtr, scenery_strip_count> scenery_strips;

// The sprite buffers, header included: each holds a sprite of up to size - 6 pixel bytes.
constexpr uint16_t plane_buffer_size = 450;
constexpr uint16_t rising_buffer_size = 150;
constexpr uint16_t falling_buffer_size = 230;
extern pc::FarPtr plane_work;
extern pc::FarPtr plane_save;
extern pc::FarPtr rising_work;
extern pc::FarPtr rising_save;
extern pc::FarPtr falling_work;
extern pc::FarPtr falling_save;

// The play field, 70 x 112 bytes shown at byte column 5, row 24, in an area with room
// for the whole screen, which the airport stop keeps there while it shows its scene.
using data_file_format::playfield_height;
using data_file_format::playfield_width;
using data_file_format::playfield_x;
using data_file_format::playfield_y;
constexpr uint16_t playfield_area_size = data_file_format::image_header_size + 80 * 200;
extern pc::FarPtr playfield;

}  // namespace game
