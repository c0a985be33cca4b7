#pragma once
#include <cstdint>

#include "system/program_build.h"

// Text in graphics mode with the program's own 8 x 8 font.
namespace PROGRAM_NAMESPACE {

// The TextStyle: colour patterns (FFFFh colour 3, AAAAh colour 2, 5555h colour 1,
// 0 colour 0) for set and clear glyph bits, what is XORed into each after every glyph
// row, and whether each glyph row fills two scan lines.
extern uint16_t ink;
extern uint16_t paper;
extern uint16_t ink_toggle;
extern uint16_t paper_toggle;
extern uint16_t double_rows;

// The whole TextStyle at once, with both toggles 0, as most screens want it.
void set_text_style(uint16_t ink_pattern, uint16_t paper_pattern, uint16_t double_height);

void draw_text(int16_t x, int16_t y, const char* text);
int16_t draw_text_centered(int16_t y, const char* text);
void draw_char(int16_t x, int16_t y, int16_t code);
void draw_number(int16_t x, int16_t y, uint16_t value);

}  // namespace PROGRAM_NAMESPACE
