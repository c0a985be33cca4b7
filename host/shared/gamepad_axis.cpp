/*
 * Turns a pad's stick and d-pad into joystick resistances, by way of a signed push from -1 to 1
 * spread over 0 to 100,000 ohms.
 */
#include "host/shared/gamepad_axis.h"

#include <cmath>

namespace host_shared {

namespace {

constexpr double dead_zone = 0.15;
constexpr double full_push = 0.5;
constexpr uint32_t full_scale_ohms = 100'000;

}  // namespace

uint32_t axis_ohms(int16_t stick, bool dpad_minus, bool dpad_plus) {
    double position = stick / 32767.0;
    // A single d-pad direction overrides the stick; both at once cancel out and leave the stick's
    // position.
    if (dpad_minus != dpad_plus) position = dpad_minus ? -1.0 : 1.0;
    const double size = std::fabs(position);
    // Linear between the limits: 0.325 gives a push of 0.5, hence 75,000 ohms, or 25,000 when
    // negative.
    const double pushed = size <= dead_zone ? 0.0 : size >= full_push ? 1.0 : (size - dead_zone) / (full_push - dead_zone);
    const double signed_push = position < 0 ? -pushed : pushed;
    return uint32_t(std::lround((signed_push + 1.0) / 2.0 * full_scale_ohms));
}

StickState pad_stick(const PadReading& pad) {
    return {{axis_ohms(pad.x, pad.left, pad.right), axis_ohms(pad.y, pad.up, pad.down)}, {pad.a, pad.b}};
}

}  // namespace host_shared
