#pragma once
#include <cstdint>

#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// A one-line entry field: letters (shown and stored in upper case) and digits up to
// max_length, backspace, ENTER. Returns the number of characters typed.
int16_t read_field(int16_t x, int16_t y, int16_t max_length, char* buffer);
int16_t parse_two_digits(const char* text);
int16_t is_letter(int16_t code);
int16_t is_digit(int16_t code);

}  // namespace PROGRAM_NAMESPACE
