// The intro and the game in a window played by SDL's virtual gamepad alone, for the
// end-to-end test: the pad is plugged in two seconds after the start, and a pilot on the
// main thread (the pad's update, which SDL calls as the host reads its events) presses
// the pad's buttons as a player would at each waiting point, one press a tenth of a
// second after a second's look at each new point. It prints each waiting point as it comes ("waiting N"). While the file named
// on the command line exists the pad is pulled out.
//
//   pad_player UNPLUG_FILE
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/sdl/play_programs.h"
#include "pc/host_contract.h"

namespace {

using pc::WaitingPoint;

// At each point in turn, the buttons pressed there: u d l r the d-pad, a b, s Start,
// k Back held for a second and a half.
struct Step {
    WaitingPoint point;
    std::string_view buttons;
};

// The intro menu's Start; the name CA (a B typed and rubbed out), level 1 and the
// keyboard; Play again, and ESC in the next game's flight.
// Pages and message boxes, however many come, are passed with A once a second.
std::deque<Step> plan() {
    return {{WaitingPoint::intro_menu, "a"}, {WaitingPoint::letter_field, "rrallarabs"},
            {WaitingPoint::digit_field, "a"}, {WaitingPoint::yes_no_answer, "ra"},
            {WaitingPoint::play_again, "a"}, {WaitingPoint::flight, "kk"}};
}

struct Pilot {
    std::string unplug_file;
    SDL_Joystick* joystick = nullptr;
    std::deque<Step> steps = plan();
    WaitingPoint shown = WaitingPoint::none;
    Uint32 next_press = 0;
    char held = 0;
};

Pilot pilot;

void set(char button, bool down) {
    const Uint8 state = down ? 1 : 0;
    switch (button) {
        case 'u': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_DPAD_UP, state); break;
        case 'd': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, state); break;
        case 'l': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, state); break;
        case 'r': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, state); break;
        case 'a': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_A, state); break;
        case 'b': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_B, state); break;
        case 's': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_START, state); break;
        case 'k': SDL_JoystickSetVirtualButton(pilot.joystick, SDL_CONTROLLER_BUTTON_BACK, state); break;
        default: break;
    }
}

// In flight the plane is held on the ground with the d-pad, so that it rolls from
// airport to airport.
void SDLCALL update(void*) {
    const WaitingPoint point = pc::waiting().point;
    if (point != pilot.shown) {
        // A player looks before pressing, and the test takes its screenshot meanwhile.
        pilot.shown = point;
        pilot.next_press = std::max(pilot.next_press, SDL_GetTicks() + 1000);
        std::printf("waiting %d\n", int(point));
        std::fflush(stdout);
    }
    const Uint32 now = SDL_GetTicks();
    if (now < pilot.next_press) return;
    if (pilot.held != 0) {
        set(pilot.held, false);
        pilot.held = 0;
        pilot.next_press = now + 100;
        return;
    }
    const bool fly_on = point == WaitingPoint::flight && (pilot.steps.empty() || pilot.steps.front().point != point);
    set('d', fly_on);
    if (point == WaitingPoint::page || point == WaitingPoint::message) {
        pilot.held = 'a';
        set('a', true);
        pilot.next_press = now + 1000;
        return;
    }
    if (pilot.steps.empty() || pilot.steps.front().point != point) return;
    Step& step = pilot.steps.front();
    pilot.held = step.buttons.front();
    set(pilot.held, true);
    pilot.next_press = now + (pilot.held == 'k' ? 1500 : 100);
    step.buttons.remove_prefix(1);
    if (step.buttons.empty()) pilot.steps.pop_front();
}

void plug_in() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.Update = update;
    pilot.joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&pad));
}

// The pad comes two seconds after the start, and goes while the unplug file exists.
Uint32 follow_unplug_file(Uint32 interval, void*) {
    std::error_code error;
    const bool out = std::filesystem::exists(pilot.unplug_file, error);
    if (out && pilot.joystick != nullptr) {
        SDL_JoystickClose(pilot.joystick);
        SDL_JoystickDetachVirtual(0);
        pilot.joystick = nullptr;
        pilot.held = 0;
    } else if (!out && pilot.joystick == nullptr) {
        plug_in();
    }
    return interval;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pad_player UNPLUG_FILE\n");
        return 2;
    }
    pilot.unplug_file = argv[1];
    return sdl_host::play_programs({&intro::intro_program(), &game::game_program()}, ".", [](sdl_host::SdlHost&) {
        SDL_InitSubSystem(SDL_INIT_TIMER);
        SDL_AddTimer(2000, [](Uint32, void*) -> Uint32 { return SDL_AddTimer(100, follow_unplug_file, nullptr), 0; }, nullptr);
    });
}
