/*
 * Sorts a host's key press into a machine key stroke or nothing, leaving the stroke itself to
 * pc::key_stroke.
 */
#include "host/shared/key_press.h"

namespace host_shared {

std::optional<pc::KeyStroke> key_stroke(const KeyPress& press, pc::Shift shift) {
    switch (press.kind) {
        case KeyPress::Kind::named: return pc::key_stroke(press.key, shift);
        case KeyPress::Kind::keypad:
            // Its digit arrives as typed text, so no stroke is given here.
            if (press.keypad_digit) return std::nullopt;
            return pc::key_stroke(press.key, shift);
        case KeyPress::Kind::character: return pc::key_stroke(press.character, shift);
        case KeyPress::Kind::other: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace host_shared
