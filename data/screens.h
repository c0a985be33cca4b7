// The two full-screen pictures of the game: the game screen it starts from
// (with the play field's window showing the first scenery tile) and the
// airport scene of the passenger stops.
#pragma once

#include "data/canvas.h"

namespace sunny_data {

// The apron colour the passengers walk on.
constexpr std::uint8_t apron_colour = green;
// The fuel gauge when full; each used step turns a column into 3 - this.
constexpr std::uint8_t gauge_full_colour = green;

Canvas draw_start_screen(const Canvas& panorama);
Canvas draw_airport_scene();

}  // namespace sunny_data
