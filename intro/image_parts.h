#pragma once
#include <cstdint>

#include "pc/far_pointer.h"

// The intro's puts of part of a picture: the title figures slide in over the screen's
// edges, and one picture is uncovered a column at a time.
namespace intro {

// Puts a record at a signed byte column and scan line, cutting what lies off the
// screen. Returns 1 when anything was drawn, 0 when nothing was.
int16_t put_image_clipped(int16_t x, int16_t y, pc::FarPtr record);
// Puts the width x height rectangle of the record whose top left corner is at
// (source_x, source_y) at byte column x, scan line y. No clipping.
void put_image_part(int16_t x, int16_t y, int16_t source_x, int16_t source_y, int16_t width, int16_t height,
                    pc::FarPtr record);

}  // namespace intro
