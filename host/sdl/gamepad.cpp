/*
 * Feeds one game controller to the emulated game port as two stick resistances and two buttons.
 * The constructor opens the first controller SDL can open, and handle() then follows plugging,
 * unplugging and movement. Each change ends in update(), which writes the whole state to the port.
 */
#include "host/sdl/gamepad.h"

#include "host/shared/gamepad_axis.h"
#include "pc/host_contract.h"

namespace sdl_host {

Gamepad::Gamepad() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) open_any();
}

Gamepad::~Gamepad() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

void Gamepad::open_any() {
    for (int i = 0; i < SDL_NumJoysticks() && controller_ == nullptr; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // A pad that fails to open leaves controller_ null, so the loop tries the next one.
        controller_ = SDL_GameControllerOpen(i);
        if (controller_ != nullptr) id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
    }
    // Once a pad has been seen the port keeps a stick, centred while none is plugged in.
    if (controller_ != nullptr) pc::attach_stick(true);
    // Runs without a pad too: after an unplugging it centres the axes and releases the buttons
    // that were last held.
    update();
}

// Reads the pad's present state instead of the event's value, so stick and d-pad reach axis_ohms
// together.
void Gamepad::update() const {
    const auto axis = [&](SDL_GameControllerAxis a) {
        return controller_ != nullptr ? SDL_GameControllerGetAxis(controller_, a) : int16_t(0);
    };
    const auto button = [&](SDL_GameControllerButton b) {
        return controller_ != nullptr && SDL_GameControllerGetButton(controller_, b) != 0;
    };
    pc::set_stick_resistance(0, host_shared::axis_ohms(axis(SDL_CONTROLLER_AXIS_LEFTX), button(SDL_CONTROLLER_BUTTON_DPAD_LEFT),
                                          button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)));
    pc::set_stick_resistance(1, host_shared::axis_ohms(axis(SDL_CONTROLLER_AXIS_LEFTY), button(SDL_CONTROLLER_BUTTON_DPAD_UP),
                                          button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)));
    pc::set_stick_button(0, button(SDL_CONTROLLER_BUTTON_A));
    pc::set_stick_button(1, button(SDL_CONTROLLER_BUTTON_B));
}

void Gamepad::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (controller_ == nullptr) open_any();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Removal events carry the instance id, not the device index that open_any() counts
            // through, hence id_.
            if (controller_ != nullptr && event.cdevice.which == id_) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                id_ = -1;
                open_any();
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (controller_ != nullptr && event.cdevice.which == id_) update();
            break;
        default: break;
    }
}

}  // namespace sdl_host
