// The six Teeny Friends who fly as passengers.
#pragma once

#include <cstdint>

#include "data/canvas.h"

namespace sunny_data {

constexpr int friend_count = 6;
constexpr int figure_width = 24;   // pixels, without the walking margins
constexpr int figure_height = 32;  // rows

enum class Pose {
    standing,     // also the first step of walking off the plane
    waving_step,  // the second step of walking off
    case_left,    // walking to the plane with a suitcase, left foot up
    case_right,   // ... right foot up
};

// Friend i (0..5) in a pose, on a background colour.
Canvas friend_figure(int friend_index, Pose pose, std::uint8_t background);
// The airport's picture of friend i: the figure inside a margin of the
// ground colour, one byte column at each side and four rows above and below,
// which wipes out the previous step as the friend walks.
Canvas passenger_picture(int friend_index, Pose pose, std::uint8_t ground);

}  // namespace sunny_data
