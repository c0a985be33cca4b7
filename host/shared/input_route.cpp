#include "host/shared/input_route.h"

namespace host_shared {

void InputRoute::key(const KeyPress& press, pc::Shift shift, std::string_view typed) {
    for (const pc::KeyStroke& each : key_strokes(press, shift, typed)) stroke(each);
}

// What the keyboard buffer cannot hold is lost, as on a PC.
void InputRoute::text(std::string_view typed, pc::Shift shift) {
    for (const pc::KeyStroke& each : typed_strokes(typed, shift)) {
        if (!pc::press_key(each.character, each.scan_code)) return;
    }
}

void InputRoute::stroke(pc::KeyStroke stroke) { pc::press_key(stroke.character, stroke.scan_code); }

void InputRoute::stick(const StickState& stick) {
    if (stick_ == stick) return;
    if (!stick_) pc::attach_stick(true);
    stick_ = stick;
    for (int axis = 0; axis < 2; ++axis) pc::set_stick_resistance(axis, stick.ohms[size_t(axis)]);
    for (int button = 0; button < 2; ++button) pc::set_stick_button(button, stick.buttons[size_t(button)]);
}

}  // namespace host_shared
