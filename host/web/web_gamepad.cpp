/*
 * Polls the page's gamepad and turns a change in it into one event. The last event returned is
 * remembered and compared with the new state, so an unchanged pad gives nothing.
 */
#include "host/web/web_gamepad.h"

#include <cmath>
#include <cstdint>

#include "host/web/page_bridge.h"

namespace web_host {

namespace {

int16_t stick_position(float axis) { return int16_t(std::lround(std::fmax(-1.0f, std::fmin(1.0f, axis)) * 32767.0f)); }

}  // namespace

std::optional<host_shared::HostEvent> WebGamepad::reading() {
    float x = 0, y = 0;
    int buttons = 0;
    const bool connected = gamepad_state(&x, &y, &buttons) != 0;
    if (!connected && !last_) return std::nullopt;
    // Needs a connection, so buttons held when the pad goes away are reported as let go.
    const auto held = [&](int bit) { return connected && (buttons >> bit & 1) != 0; };
    host_shared::HostEvent event{.kind = host_shared::HostEvent::Kind::pad,
                                 .pad = {.x = connected ? stick_position(x) : int16_t(0),
                                         .y = connected ? stick_position(y) : int16_t(0),
                                         .up = held(2),
                                         .down = held(3),
                                         .left = held(4),
                                         .right = held(5),
                                         .a = held(0),
                                         .b = held(1),
                                         .start = held(6),
                                         .back = held(7)},
                                 .connected = connected};
    // The event for a pad's going is remembered too, so a pad that stays away is reported once.
    if (last_ && last_->pad == event.pad && last_->connected == event.connected) return std::nullopt;
    last_ = event;
    return event;
}

}  // namespace web_host
