#include "graphics/entry_field.h"

#include "graphics/text.h"
#include "system/keyboard.h"
#include "system/tune_player.h"

namespace PROGRAM_NAMESPACE {

namespace {

constexpr uint8_t enter_code = 13;
constexpr uint8_t backspace_code = 8;

uint8_t upper_case(uint8_t code) { return code >= 'a' && code <= 'z' ? uint8_t(code - 0x20) : code; }

}  // namespace

int16_t read_field(int16_t x, int16_t y, int16_t max_length, char* buffer) {
    int16_t count = 0;
    char* position = buffer;
    for (int16_t i = 0; i < max_length; ++i) buffer[i] = ' ';
    draw_char(x, y, '>');
    for (;;) {
        tune_step();
        poll_input();
        const uint8_t code = upper_case(uint8_t(typed_character()));
        input_code = code;
        if (code == enter_code) return count;
        if (code == backspace_code) {
            if (count > 0) {
                x = int16_t(x - 2);
                draw_char(x, y, '-');
                *--position = 0;
                --count;
                if (count == 0) draw_char(x, y, '>');
            }
        } else if ((is_letter(code) != 0 || is_digit(code) != 0) && count < max_length) {
            *position++ = char(code);
            draw_char(x, y, code);
            x = int16_t(x + 2);
            ++count;
        }
    }
}

int16_t parse_two_digits(const char* text) {
    const int16_t first = is_digit(text[0]) != 0 ? int16_t(text[0] - '0') : int16_t(0);
    // Deliberate change: stops at an empty text's terminator rather than reading the
    // byte beyond it; no field read_field leaves has a 0 before a digit, so its results
    // are unchanged.
    if (text[0] == 0 || is_digit(text[1]) == 0) return first;
    return int16_t(first * 10 + (text[1] - '0'));
}

int16_t is_letter(int16_t code) {
    const uint8_t lower = uint8_t(code) >= 'A' && uint8_t(code) <= 'Z' ? uint8_t(code + 0x20) : uint8_t(code);
    return lower >= 'a' && lower <= 'z' ? 1 : 0;
}

int16_t is_digit(int16_t code) { return uint8_t(code) >= '0' && uint8_t(code) <= '9' ? 1 : 0; }

}  // namespace PROGRAM_NAMESPACE
