#pragma once
#include <optional>

#include "host/shared/host_event.h"

// Joystick A on the game port, played with a gamepad through the browser's Gamepad API:
// the left stick or the d-pad move the two axes, A and B are buttons 1 and 2. A pad may
// come and go at any time; without one the port has no stick on it.
namespace web_host {

class WebGamepad {
public:
    // Reads the pad: the stick as it holds it, centred once a pad has been seen and none
    // is plugged in; nothing before a pad was ever seen.
    std::optional<host_shared::StickState> reading();

private:
    bool seen_ = false;
};

}  // namespace web_host
