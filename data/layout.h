// Where the programs put things, and the sizes of the pictures that follow
// from it. Byte columns unless a name says pixels.
#pragma once

#include "system/data_file_format.h"

namespace sunny_data::layout {

constexpr int screen_width = 80;
constexpr int screen_height = 200;

using data_file_format::playfield_height;
using data_file_format::playfield_width;
using data_file_format::playfield_x;
using data_file_format::playfield_y;

// The plane. The game samples the background under its byte 63, so the
// width decides where on the plane that probe sits.
constexpr int plane_width = 11;
constexpr int plane_height = 16;
constexpr int probe_row = 63 / plane_width;
constexpr int probe_column = 63 % plane_width;
constexpr int ground_row = 88;  // plane_y of a plane on the ground
constexpr int lowest_plane_x = 20;
constexpr int highest_plane_x = 40;

// The scenery: eleven tiles of 70 one-byte strips.
constexpr int tile_strips = 70;
constexpr int tile_count = 11;
constexpr int strip_count = tile_strips * tile_count;
// The row the probe reads when the plane is on the ground: land is solid
// there everywhere but on the runway.
constexpr int land_top = ground_row + probe_row;
// The runway surface, right under the wheels of a plane on the ground.
constexpr int runway_top = ground_row + plane_height;
// Strips that can lie under the probe while a touch-down lands at the
// airport (scenery_column 46..129, plane_x 20..40).
constexpr int first_runway_strip = 46 - playfield_width + lowest_plane_x + probe_column;
constexpr int last_runway_strip = 129 - playfield_width + highest_plane_x + probe_column;

// The start picture's name box, score digits and fuel gauge.
constexpr int name_box_x = 33;
constexpr int name_box_y = 8;
constexpr int name_box_width = 16;
constexpr int score_x = 41;
constexpr int score_y = 183;
constexpr int score_width = 10;
constexpr int gauge_left_pixel = 132;
constexpr int gauge_right_pixel = 226;
constexpr int gauge_top = 151;
constexpr int gauge_bottom = 159;
constexpr int text_height = 8;

// The airport scene.
constexpr int boarding_x = 40;
constexpr int place_y = 144;
constexpr int place_spacing = 9;
constexpr int boarding_row = 92;
constexpr int passenger_width = 8;    // bytes, margins included
constexpr int passenger_height = 40;  // rows, margins included
constexpr int walk_margin_rows = 4;

// The pictures the intro's first animation puts over its backdrop to stay.
struct Place {
    int x, y;  // byte column and scan line
};
constexpr Place uncovered_place{46, 110};  // picture 3, uncovered column by column
constexpr Place friends_place{15, 140};    // picture 4
constexpr Place balloon_place{74, 65};     // picture 5
constexpr Place star_place{39, 80};        // picture 6

}  // namespace sunny_data::layout
