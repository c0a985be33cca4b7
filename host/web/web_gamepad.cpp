#include "host/web/web_gamepad.h"

#include <cmath>
#include <cstdint>

#include "host/shared/gamepad_axis.h"
#include "host/web/page_bridge.h"
#include "pc/host_contract.h"

namespace web_host {

namespace {

int16_t stick_position(float axis) { return int16_t(std::lround(std::fmax(-1.0f, std::fmin(1.0f, axis)) * 32767.0f)); }

}  // namespace

void WebGamepad::update() {
    float x = 0, y = 0;
    int buttons = 0;
    const bool connected = gamepad_state(&x, &y, &buttons) != 0;
    if (!connected) x = y = 0, buttons = 0;
    // Once a pad has been seen the port keeps a stick, centred while none is plugged in.
    if (connected && !seen_) pc::attach_stick(true);
    seen_ = seen_ || connected;
    if (!seen_) return;
    const auto held = [&](int bit) { return (buttons >> bit & 1) != 0; };
    pc::set_stick_resistance(0, host_shared::axis_ohms(stick_position(x), held(4), held(5)));
    pc::set_stick_resistance(1, host_shared::axis_ohms(stick_position(y), held(2), held(3)));
    pc::set_stick_button(0, held(0));
    pc::set_stick_button(1, held(1));
}

}  // namespace web_host
