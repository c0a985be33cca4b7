#pragma once
#include <cstdint>
#include <optional>

// The codes a US PC keyboard gives DOS function 06h: one byte for ordinary keys, and
// for extended keys 00h followed by a scan code that depends on Shift, Ctrl and Alt.
namespace pc {

enum class ExtendedKey {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    up, down, left, right, home, end, page_up, page_down, insert, del, keypad_5,
};

enum class Shift { none, shift, ctrl, alt };

std::optional<uint8_t> extended_scan_code(ExtendedKey key, Shift shift);

// Alt with a letter (A to Z) or a digit row key ('0' to '9').
std::optional<uint8_t> alt_scan_code(char key);

}  // namespace pc
