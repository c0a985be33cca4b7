// The intro's title pictures, resources 0 to 13: a backdrop, the two title
// words that slide in and flash, a picture uncovered column by column, the
// jet that crosses the screen and the closing picture.
#pragma once

#include "data/canvas.h"

namespace sunny_data {

Canvas intro_picture(int number);

}  // namespace sunny_data
