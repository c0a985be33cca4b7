#pragma once

// Joystick A on the game port, played with a gamepad through the browser's Gamepad API:
// the left stick or the d-pad move the two axes, A and B are buttons 1 and 2. A pad may
// come and go at any time; without one the port has no stick on it.
namespace web_host {

class WebGamepad {
public:
    // Reads the pad and sets the port.
    void update();

private:
    bool seen_ = false;
};

}  // namespace web_host
