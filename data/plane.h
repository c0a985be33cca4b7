// The Sunny Jet: frame 0 flying, frame 1 low with its wheels down.
#pragma once

#include "data/sprite_grid.h"

namespace sunny_data {

Sprite plane_picture(int frame);

}  // namespace sunny_data
