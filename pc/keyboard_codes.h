#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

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

// Alt before Ctrl before Shift, as the BIOS decides.
Shift shift_state(bool shift, bool ctrl, bool alt);

// A key as a host reads it off its own keyboard, whatever its names for keys.
struct KeyPress {
    enum class Kind { enter, escape, backspace, tab, extended, keypad, character, other };
    Kind kind = Kind::other;
    ExtendedKey key = ExtendedKey::f1;  // extended keys, and the key a keypad key is with NumLock off
    char character = 0;                 // a letter (lower case) or a digit row key
    bool keypad_digit = false;          // a keypad key that types its digit (NumLock on, or Shift with it off)
};

struct KeyStroke {
    uint8_t character;  // 0 for an extended key, whose scan code DOS gives next
    uint8_t scan_code;
    bool operator==(const KeyStroke&) const = default;
};

// A key press: Enter, Esc, Backspace, Tab, Ctrl and Alt with letters, and the extended
// keys. Printable characters come as text instead, so nothing here for them.
std::optional<KeyStroke> key_stroke(const KeyPress& press, Shift shift);
// The characters of typed text that a US PC can type (20h to 7Eh). A host passes none
// while Alt is held, since Alt with a key gives its scan code instead.
std::vector<KeyStroke> text_strokes(std::string_view text);

}  // namespace pc
