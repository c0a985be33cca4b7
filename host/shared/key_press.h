#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "pc/host_contract.h"

// A key as a host reads it off its own keyboard, whatever its names for keys: what it is
// to the host, and what it gives the machine. The keypad follows NumLock as a PC's does:
// its navigation keys with NumLock off, its digits (as typed text) with NumLock on or
// with Shift.
namespace host_shared {

struct KeyPress {
    enum class Kind { named, keypad, character, pause, modifier, other };
    Kind kind = Kind::other;
    pc::Key key = pc::Key::f1;   // a named key, and the key a keypad key is with NumLock off
    char character = 0;          // a letter (lower case) or a digit row key
    bool keypad_digit = false;   // a keypad key that types its digit (NumLock on, or Shift with it off)
    bool operator==(const KeyPress&) const = default;
};

// The keys the host keeps from the programs: the volume a step down and up, Pause,
// fast-forward while held, keeping the flight as a file, the settings screen; and the modifiers, which type
// nothing by themselves and so never end a pause.
enum class HostKey { other, modifier, pause, quieter, louder, fast_forward, keep_flight, settings };
HostKey host_key(const KeyPress& press);

// What a key gives the machine, with the text it types: its own stroke where it has one
// (a named key, a keypad key with NumLock off, a letter or digit with Ctrl or Alt), else
// the text; nothing for the keys the host keeps and keys a PC lacks.
std::vector<pc::KeyStroke> key_strokes(const KeyPress& press, pc::Shift shift, std::string_view typed);
// The characters of typed text that a US PC can type; none with Alt held, since Alt with
// a key gives its code instead.
std::vector<pc::KeyStroke> typed_strokes(std::string_view typed, pc::Shift shift);

}  // namespace host_shared
