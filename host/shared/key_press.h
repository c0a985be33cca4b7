#pragma once
#include <optional>

#include "pc/host_contract.h"

// A key as a host reads it off its own keyboard, whatever its names for keys, and what
// it gives the machine. The keypad follows NumLock as a PC's does: its navigation keys
// with NumLock off, its digits (as typed text) with NumLock on or with Shift.
namespace host_shared {

struct KeyPress {
    enum class Kind { named, keypad, character, other };
    Kind kind = Kind::other;
    pc::Key key = pc::Key::f1;   // a named key, and the key a keypad key is with NumLock off
    char character = 0;          // a letter (lower case) or a digit row key
    bool keypad_digit = false;   // a keypad key that types its digit (NumLock on, or Shift with it off)
};

// The key stroke of a press; nothing for what comes as typed text instead (printable
// characters, and keypad keys that type their digit) and for keys a PC lacks.
std::optional<pc::KeyStroke> key_stroke(const KeyPress& press, pc::Shift shift);

}  // namespace host_shared
