// The intro or the game in a window with a virtual gamepad plugged in, for the end-to-end
// tests: each of the pad's buttons is held down while a file of its name (a, b, start,
// back, up, down, left, right) exists in the folder named on the command line (SDL's
// timer thread looks every 20 ms), so that a test holds any buttons as long as it likes,
// together or in turn.
//
//   pad_buttons intro|game FOLDER
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#include "host/sdl/play_programs.h"
#include "pc/host_contract.h"

namespace {

struct Pad {
    SDL_Joystick* joystick = nullptr;
    std::filesystem::path folder;
};

constexpr std::pair<const char*, SDL_GameControllerButton> buttons[] = {
    {"a", SDL_CONTROLLER_BUTTON_A},           {"b", SDL_CONTROLLER_BUTTON_B},
    {"start", SDL_CONTROLLER_BUTTON_START},   {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},    {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

Uint32 follow_files(Uint32 interval, void* data) {
    const Pad& pad = *static_cast<const Pad*>(data);
    for (const auto& [name, button] : buttons) {
        std::error_code error;
        SDL_JoystickSetVirtualButton(pad.joystick, button, std::filesystem::exists(pad.folder / name, error) ? 1 : 0);
    }
    return interval;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc == 3 ? argv[1] : "";
    if (program != "intro" && program != "game") {
        std::fprintf(stderr, "usage: pad_buttons intro|game FOLDER\n");
        return 2;
    }
    Pad pad{nullptr, argv[2]};
    return sdl_host::play_programs({program == "intro" ? &intro::intro_program() : &game::game_program()}, ".",
                                   [&](sdl_host::SdlHost&) {
        SDL_InitSubSystem(SDL_INIT_TIMER);
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        pad.joystick = SDL_JoystickOpen(index);
        SDL_AddTimer(20, follow_files, &pad);
    });
}
