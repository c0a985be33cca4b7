#pragma once
#include <cstdint>

// How a gamepad's stick stands in for a joystick on the game port.
namespace host_shared {

// The resistance that joystick A's axis shows for a gamepad's stick position from -32768
// to 32767 and the d-pad's two directions on that axis. A worn stick near the centre
// reads centred, and a push past half way reads as a full push, so that the game's
// thresholds are met as with a real stick pushed to its end.
uint32_t axis_ohms(int16_t stick, bool dpad_minus, bool dpad_plus);

}  // namespace host_shared
