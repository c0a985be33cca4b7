#pragma once
#include <optional>

#include "host/shared/host_event.h"

// A gamepad through the browser's Gamepad API, read as the shared loop plays it
// (host/shared/pad_player.h): the left stick, the d-pad, A, B, Start and Back. A pad may
// come and go at any time; without one the port has no stick on it.
namespace web_host {

class WebGamepad {
public:
    // Reads the pad: the pad as it is, or its going, where that changed since the last
    // reading; nothing before a pad was ever seen.
    std::optional<host_shared::HostEvent> reading();

private:
    std::optional<host_shared::HostEvent> last_;
};

}  // namespace web_host
