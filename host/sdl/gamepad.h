#pragma once
#include <SDL.h>

#include <cstdint>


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

    void handle(const SDL_Event& event);

private:
    void open_any();
    void update() const;

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID id_ = -1;
};

}  // namespace sdl_host
