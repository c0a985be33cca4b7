/*
 * Keeps at most one game controller open and turns its state into host events. The constructor and
 * the device events both open a pad through open_any, and events from other pads are dropped by
 * comparing instance ids. A reading is a full snapshot of the sticks and buttons, polled from SDL,
 * not the single change the event carries.
 */
#include "host/sdl/gamepad.h"

#include "host/shared/gamepad_axis.h"

namespace sdl_host {

Gamepad::Gamepad() {
    // If the subsystem does not start, controller_ stays null and first_reading returns nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) open_any();
}

Gamepad::~Gamepad() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

void Gamepad::open_any() {
    // A pad that fails to open leaves controller_ null, so the loop goes on to the next index.
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        // The index i shifts as devices come and go; the instance id stays with the device, and
        // later events carry it.
        if (controller_ != nullptr) id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    }
}

host_shared::HostEvent Gamepad::reading() const {
    const auto axis = [&](SDL_GameControllerAxis a) {
        return controller_ != nullptr ? SDL_GameControllerGetAxis(controller_, a) : int16_t(0);
    };
    const auto button = [&](SDL_GameControllerButton b) {
        return controller_ != nullptr && SDL_GameControllerGetButton(controller_, b) != 0;
    };
    return {.kind = host_shared::HostEvent::Kind::pad,
            .pad = {.x = axis(SDL_CONTROLLER_AXIS_LEFTX),
                    .y = axis(SDL_CONTROLLER_AXIS_LEFTY),
                    .up = button(SDL_CONTROLLER_BUTTON_DPAD_UP),
                    .down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN),
                    .left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                    .right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT),
                    .a = button(SDL_CONTROLLER_BUTTON_A),
                    .b = button(SDL_CONTROLLER_BUTTON_B),
                    .start = button(SDL_CONTROLLER_BUTTON_START),
                    .back = button(SDL_CONTROLLER_BUTTON_BACK)},
            .connected = controller_ != nullptr};
}

std::optional<host_shared::HostEvent> Gamepad::first_reading() {
    if (controller_ == nullptr) return std::nullopt;
    return reading();
}

// Once a pad has been seen the port keeps a stick, centred while none is plugged in; a
// pad pulled out reads as gone unless another is there to take its place.
std::optional<host_shared::HostEvent> Gamepad::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // A second pad is ignored while one is open, as is the event for a pad the constructor
            // already opened.
            if (controller_ != nullptr) return std::nullopt;
            open_any();
            return first_reading();
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ == nullptr || event.cdevice.which != id_) return std::nullopt;
            SDL_GameControllerClose(controller_);
            // Must be null before open_any, whose loop runs only while no pad is held.
            controller_ = nullptr;
            id_ = -1;
            open_any();
            // Not first_reading, which would return nothing and hide the loss when no other pad
            // opens.
            return reading();
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (controller_ == nullptr || event.cdevice.which != id_) return std::nullopt;
            return reading();
        default: return std::nullopt;
    }
}

}  // namespace sdl_host
