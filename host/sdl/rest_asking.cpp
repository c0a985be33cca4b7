#include <SDL.h>

#include <random>

#include "host/sdl/keyboard.h"
#include "host/sdl/sdl_host.h"
#include "host/shared/kept_file.h"
#include "host/shared/rest_question.h"
#include "host/shared/rest_record.h"

namespace sdl_host {

// Host convenience: the rest is kept in the state folder until a parent's gesture.
void SdlHost::keep_rest() {
    if (const auto file = host_shared::rest_file()) host_shared::write_kept_file(*file, host_shared::rest_record);
}

// The sum is typed with the digits of either row (their text, so NumLock counts as it
// does for the game); Backspace rubs out, Enter answers. The time of a hold shows as it
// passes, so the words are drawn anew every little while.
SdlHost::RestAnswer SdlHost::ask_after_rest() {
    const auto file = host_shared::rest_file();
    if (!file || !host_shared::rest_kept(*file)) return RestAnswer::play;
    using Clock = host_shared::RestQuestion::Clock;
    host_shared::RestQuestion question(std::random_device{}());
    refresh();
    bool start_held = false, right = false, stopped = false;
    SDL_Event event;
    while (window_open_ && !right && !stopped) {
        monitor_.set_words(question.words(Clock::now()));
        const bool came = SDL_WaitEventTimeout(&event, 200) != 0;
        if (!came) {
            right = question.hold(start_held, Clock::now());
        } else if (event.type == SDL_TEXTINPUT) {
            for (const char* c = event.text.text; *c != '\0'; ++c) question.type(*c);
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            stopped = key == SDLK_ESCAPE;
            if (key == SDLK_BACKSPACE) question.rub_out();
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER) right = question.enter();
        } else if ((event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) &&
                   event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
            start_held = event.type == SDL_CONTROLLERBUTTONDOWN;
            right = question.hold(start_held, Clock::now());
        } else if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT || event.type == SDL_CONTROLLERDEVICEADDED ||
                   event.type == SDL_CONTROLLERDEVICEREMOVED) {
            handle(event);
        }
    }
    monitor_.set_words("");
    if (!right) return window_open_ ? RestAnswer::stop : RestAnswer::closed;
    host_shared::remove_kept_file(*file);
    return RestAnswer::play;
}

}  // namespace sdl_host
