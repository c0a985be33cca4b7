#pragma once
#include <SDL.h>

#include <optional>

#include "host/shared/host_event.h"

// A gamepad through SDL's game controller interface, read as the shared loop plays it
// (host/shared/pad_player.h): the left stick, the d-pad, A, B, Start and Back. A pad may
// come and go at any time; without one the port has no stick on it.
namespace sdl_host {

class Gamepad {
public:
    Gamepad();
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // The pad as it is after an event of the pad's (or its going), or nothing for another
    // event.
    std::optional<host_shared::HostEvent> handle(const SDL_Event& event);
    // The pad opened at the start, if any.
    std::optional<host_shared::HostEvent> first_reading();

private:
    void open_any();
    host_shared::HostEvent reading() const;

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace sdl_host
