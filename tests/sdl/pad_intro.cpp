// The intro in a window with a virtual gamepad plugged in, for the end-to-end tests:
// while the file named on the command line exists, the pad's button A is held down (SDL's
// timer thread looks every 20 ms), so that a test holds a press as long as it likes.
//
//   pad_intro HOLD_FILE
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/sdl/play_programs.h"
#include "pc/host_contract.h"

namespace {

struct Pad {
    SDL_Joystick* joystick = nullptr;
    std::string hold_file;
};

Uint32 follow_hold_file(Uint32 interval, void* data) {
    const Pad& pad = *static_cast<const Pad*>(data);
    std::error_code error;
    SDL_JoystickSetVirtualButton(pad.joystick, SDL_CONTROLLER_BUTTON_A, std::filesystem::exists(pad.hold_file, error) ? 1 : 0);
    return interval;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pad_intro HOLD_FILE\n");
        return 2;
    }
    Pad pad{nullptr, argv[1]};
    return sdl_host::play_programs({&intro::intro_program()}, ".", [&](sdl_host::SdlHost&) {
        SDL_InitSubSystem(SDL_INIT_TIMER);
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        pad.joystick = SDL_JoystickOpen(index);
        SDL_AddTimer(20, follow_hold_file, &pad);
    });
}
