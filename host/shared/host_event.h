#pragma once
#include <string>
#include <vector>

#include "host/shared/gamepad_axis.h"
#include "host/shared/key_press.h"

// What a host read off its own devices, in the one small form that every host hands the
// shared loop: each host turns its events into these and queues them, and the loop
// applies them at its turn, so that a key has one way into the machine whatever the host.
namespace host_shared {

struct HostEvent {
    enum class Kind { key_down, key_up, text, strokes, pad, hidden, shown, close };
    Kind kind = Kind::close;
    KeyPress press{};                   // key_down, key_up
    pc::Shift shift = pc::Shift::none;  // key_down and text: with Alt held nothing is typed
    bool repeat = false;                // key_down: the key is held and repeats
    std::string text{};                 // text; for a key_down, what it types where it gives no stroke
    std::vector<pc::KeyStroke> strokes{};  // strokes: a control's keys, pressed in this order
    PadReading pad{};                   // pad: the gamepad as it is now
    bool connected = true;              // pad: false when it was pulled out
};

}  // namespace host_shared
