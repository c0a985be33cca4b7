#pragma once
#include <cstdint>

namespace game {

// The fuel gauge: 95 one-pixel columns, fuel step k at pixel 226 - k, rows 151..159.
constexpr int16_t fuel_steps = 95;

// XORs the column of fuel step k with colour 3: a step used or given back.
void toggle_gauge_step(int16_t step);

// Adds amount to the score count times, showing it and beeping each time; every
// non-negative step also gives back one fuel step.
void award_points(int16_t count, int16_t amount);

}  // namespace game
