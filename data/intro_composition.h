// The two title animations composed on the virtual PC by the intro's own put
// routines: every put of resources 0 to 13, in the order and at the places the
// intro makes them, so that the review sheets and the tests see the screens a
// child sees.
#pragma once

#include <functional>
#include <vector>

#include "data/canvas.h"
#include "data/image_record.h"

namespace sunny_data {

struct IntroPut {
    enum class Kind { plain, clipped, part };
    Kind kind;
    int picture;
    int x, y;  // byte column and scan line, signed for the clipped puts
    // Stays where it is put; the sliding and flashing figures do not, and are
    // not part of what later pictures are put over.
    bool scenery;
    const char* phase;
    // A part put takes one byte column of the picture, this many lines from its top.
    int source_x = 0, lines = 0;
    // What the intro does to the screen right before the put: a screen set-up
    // clears it, a background colour leaves it as it is.
    enum class Before { nothing, screen_set_up, background_set };
    Before before = Before::nothing;
};

// Every put of the two animations, in order.
const std::vector<IntroPut>& intro_puts();

// Puts another record exactly as the current put did, with the same routine at the
// same place, onto a cleared screen, and gives that screen back; the composed
// screen is left as it was.
using PutAgain = std::function<Canvas(const Record& record)>;
using AfterPut = std::function<void(const IntroPut& put, const Canvas& screen, const PutAgain& put_again)>;

// Composes the animations from pictures 0 to 13 on a machine of its own, calling
// after_put with the screen after every put.
void compose_intro(const std::vector<Record>& pictures, const AfterPut& after_put);

}  // namespace sunny_data
