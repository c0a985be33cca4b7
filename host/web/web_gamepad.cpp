#include "host/web/web_gamepad.h"

#include <cmath>
#include <cstdint>

#include "host/shared/gamepad_axis.h"
#include "host/web/page_bridge.h"

namespace web_host {

namespace {

int16_t stick_position(float axis) { return int16_t(std::lround(std::fmax(-1.0f, std::fmin(1.0f, axis)) * 32767.0f)); }

}  // namespace

std::optional<host_shared::StickState> WebGamepad::reading() {
    float x = 0, y = 0;
    int buttons = 0;
    const bool connected = gamepad_state(&x, &y, &buttons) != 0;
    if (!connected) x = y = 0, buttons = 0;
    seen_ = seen_ || connected;
    if (!seen_) return std::nullopt;
    const auto held = [&](int bit) { return (buttons >> bit & 1) != 0; };
    return host_shared::pad_stick({.x = stick_position(x),
                                   .y = stick_position(y),
                                   .up = held(2),
                                   .down = held(3),
                                   .left = held(4),
                                   .right = held(5),
                                   .a = held(0),
                                   .b = held(1)});
}

}  // namespace web_host
