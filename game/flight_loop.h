#pragma once
#include <cstdint>

namespace game {

// One game: frame after frame until the sixth passenger has been carried or the fuel
// is gone.
void flight_loop();

// One frame: one input, the plane moved, the world drawn, the rules applied. Returns 1
// when the game has ended.
int16_t flight_frame();

// The rules of a frame after it is drawn: the antenna, the caught objects, the
// lightning, the scenery, touching down and the fuel. Returns 1 when the game has ended.
int16_t flight_rules();

// Whether an object at (x, y) touches the plane; the lightning is tested by its column
// alone.
bool in_catch_columns(int16_t x);
bool in_catch_box(int16_t x, int16_t y);

}  // namespace game
