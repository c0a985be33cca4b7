#pragma once
#include <SDL.h>

#include <optional>

#include "host/shared/host_event.h"

// Joystick A on the game port, played with a gamepad through SDL's game controller
// interface: the left stick or the d-pad move the two axes, A and B are buttons 1 and 2.
// A pad may come and go at any time; without one the port has no stick on it.
namespace sdl_host {

class Gamepad {
public:
    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // The stick as the pad holds it after an event of the pad's, or nothing for another
    // event.
    std::optional<host_shared::StickState> handle(const SDL_Event& event);
    // The stick of a pad opened at the start, if any.
    std::optional<host_shared::StickState> first_reading();

private:
    void open_any();
    host_shared::StickState reading() const;

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace sdl_host
