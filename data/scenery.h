// The landscape the plane flies over: eleven tiles of 70 strips side by
// side, 3080 pixels by 112 rows. Tiles 0 and 1 are the airport.
#pragma once

#include "data/canvas.h"

namespace sunny_data {

Canvas draw_panorama();
// Strip j of the panorama: one byte column, 112 rows.
Canvas panorama_strip(const Canvas& panorama, int strip);

// The antenna's byte columns on the panorama (two strips from this one).
constexpr int antenna_first_strip = 208;

}  // namespace sunny_data
