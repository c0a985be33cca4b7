#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/program_build.h"

// Copies between image records and the screen. Callers keep every rectangle on the
// screen; nothing here clips.
namespace PROGRAM_NAMESPACE {

// Colour pattern that gauge_line XORs in; the game sets FFFFh.
extern uint16_t gauge_colour;

// Each program has its own form (screen_copies_game.cpp, screen_copies_intro.cpp).
void put_image(int16_t x, int16_t y, pc::FarPtr record);
// put_image's copy, row by row.
void copy_rows_to_screen(int16_t x, int16_t y, pc::FarPtr record);
void get_image(int16_t x, int16_t y, int16_t w, int16_t h, pc::FarPtr record);
void fill_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, pc::FarPtr scratch);
void save_and_fill_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, pc::FarPtr save,
                        pc::FarPtr scratch);
// x is a pixel column here; XORs one pixel on every row from y1 to y2.
void gauge_line(int16_t x, int16_t y1, int16_t y2);

}  // namespace PROGRAM_NAMESPACE
