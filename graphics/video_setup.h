#pragma once
#include <array>
#include <cstdint>

#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// Shadows of the CGA's write-only mode-control (3D8h) and colour-select (3D9h)
// registers: a routine changes bits here and writes the whole shadow.
extern uint16_t mode_shadow;
extern uint16_t colour_select_shadow;

// Offset in segment B800h of every scan line: even lines in the first bank, odd ones
// from 2000h.
extern const std::array<uint16_t, 200> RowTable;

void set_video_mode(int16_t mode);
void set_palette_register(int16_t palette_register, int16_t colour);
void set_palette4(int16_t c0, int16_t c1, int16_t c2, int16_t c3);
void select_palette(int16_t n);
void set_background(int16_t colour);

}  // namespace PROGRAM_NAMESPACE
