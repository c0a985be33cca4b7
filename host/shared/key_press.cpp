#include "host/shared/key_press.h"

namespace host_shared {

// Deliberate change: F8, F9, F10, F12, Pause and Tab never reach the programs: the volume
// keys, the settings screen, keeping the flight, the pause and fast-forward are the host's,
// so none of them can type into a field or answer a question (on the PC the scan codes of
// F8, F9 and F10 typed "B", "C" and "D" into the name, F12 typed nothing the programs
// use, and Tab, like any key, turned a verse screen or an instruction page, and the
// intro's menu beeped at it).
// Browsers leave F8 and F9 alone, unlike F10.
HostKey host_key(const KeyPress& press) {
    switch (press.kind) {
        case KeyPress::Kind::pause: return HostKey::pause;
        case KeyPress::Kind::modifier: return HostKey::modifier;
        case KeyPress::Kind::named:
            if (press.key == pc::Key::f8) return HostKey::quieter;
            if (press.key == pc::Key::f9) return HostKey::louder;
            if (press.key == pc::Key::tab) return HostKey::fast_forward;
            if (press.key == pc::Key::f12) return HostKey::keep_flight;
            if (press.key == pc::Key::f10) return HostKey::settings;
            return HostKey::other;
        default: return HostKey::other;
    }
}

namespace {

std::optional<pc::KeyStroke> press_stroke(const KeyPress& press, pc::Shift shift) {
    switch (press.kind) {
        case KeyPress::Kind::named: return pc::named_key_stroke(press.key, shift);
        case KeyPress::Kind::keypad:
            if (press.keypad_digit) return std::nullopt;
            return pc::named_key_stroke(press.key, shift);
        case KeyPress::Kind::character: return pc::letter_key_stroke(press.character, shift);
        default: return std::nullopt;
    }
}

}  // namespace

std::vector<pc::KeyStroke> key_strokes(const KeyPress& press, pc::Shift shift, std::string_view typed) {
    if (host_key(press) != HostKey::other) return {};
    if (const auto stroke = press_stroke(press, shift)) return {*stroke};
    return typed_strokes(typed, shift);
}

std::vector<pc::KeyStroke> typed_strokes(std::string_view typed, pc::Shift shift) {
    if (shift == pc::Shift::alt) return {};
    return pc::text_strokes(typed);
}

}  // namespace host_shared
