#pragma once
#include <array>
#include <cstdint>

// How a gamepad's stick stands in for a joystick on the game port.
namespace host_shared {

// Joystick A as the game port sees it: the two axes' resistance in ohms, its buttons.
struct StickState {
    std::array<uint32_t, 2> ohms{50'000, 50'000};
    std::array<bool, 2> buttons{};
    bool operator==(const StickState&) const = default;
};

// The resistance that joystick A's axis shows for a gamepad's stick position from -32768
// to 32767 and the d-pad's two directions on that axis. A worn stick near the centre
// reads centred, and a push past half way reads as a full push, so that the game's
// thresholds are met as with a real stick pushed to its end.
uint32_t axis_ohms(int16_t stick, bool dpad_minus, bool dpad_plus);

// A gamepad as joystick A: the left stick (-32768 to 32767 across and down) or the d-pad
// move the two axes, its A and B buttons are the stick's two. Start and Back answer the
// program otherwise (host/shared/pad_player.h).
struct PadReading {
    int16_t x = 0, y = 0;
    bool up = false, down = false, left = false, right = false;
    bool a = false, b = false;
    bool start = false, back = false;
    bool operator==(const PadReading&) const = default;
};
StickState pad_stick(const PadReading& pad);

}  // namespace host_shared
