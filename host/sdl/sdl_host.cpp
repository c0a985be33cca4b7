#include "host/sdl/sdl_host.h"

#include <chrono>
#include <thread>

#include "host/sdl/keyboard.h"
#include "pc/host_contract.h"

namespace sdl_host {

SdlHost::SdlHost(std::filesystem::path settings)
    : RealTimeHost(host_shared::saved_volume(settings, speaker::MasterVolume::first_step, speaker::MasterVolume::top_step)),
      settings_(std::move(settings)) {
    set_frame_rate(monitor_.refresh_rate());
    SDL_StartTextInput();
}

SdlHost::~SdlHost() { SDL_StopTextInput(); }

void SdlHost::key_pressed(const SDL_KeyboardEvent& key) {
    if (is_fullscreen_toggle(key.keysym.sym, key.keysym.mod)) {
        if (key.repeat == 0) monitor_.toggle_fullscreen();
    } else if (RealTimeHost::key_down(host_key(key.keysym.sym), key.repeat != 0)) {
        // A key the host kept types nothing either (SDL queues its text with the key).
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_TEXTINPUT);
    } else if (const auto stroke = key_for_press(key.keysym.sym, key.keysym.mod)) {
        pc::press_key(stroke->character, stroke->scan_code);
    }
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: window_open_ = false; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: window_open_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: set_hidden(true); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    set_hidden(false);
                    monitor_.redraw();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: monitor_.redraw(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: key_pressed(event.key); break;
        case SDL_KEYUP: key_up(host_key(event.key.keysym.sym)); break;
        case SDL_TEXTINPUT:
            for (const KeyStroke& stroke : keys_for_text(event.text.text, uint16_t(SDL_GetModState()))) {
                pc::press_key(stroke.character, stroke.scan_code);
            }
            break;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED: audio_.handle(event); break;
        default: gamepad_.handle(event); break;
    }
}

// Closing the window ends the program at once.
void SdlHost::take_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    if (!window_open_) stop(pc::stopped_by_host_exit_code);
}

void SdlHost::sleep(Clock::duration how_long) { std::this_thread::sleep_for(how_long); }

// An event ends the wait early, so the key that ends a pause is seen at once.
void SdlHost::wait_for_events(Clock::duration longest) {
    SDL_WaitEventTimeout(nullptr, int(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
}

void SdlHost::present(pc::DisplayWatch& display) {
    if (display.changed()) monitor_.show(display);
}

void SdlHost::show_words(const std::string& title, const std::string& indicator) {
    monitor_.set_title(title);
    monitor_.set_words(indicator);
}

// A settings file that cannot be written loses the volume for the next run, nothing else.
void SdlHost::keep_volume(int step) { host_shared::save_volume(settings_, step); }

// Events already waiting are old: only a press from now on lets the screen go.
void SdlHost::hold_last_screen(const std::string& note) {
    speaker().pause(true);
    monitor_.set_note(note);
    refresh();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    while (window_open_ && SDL_WaitEvent(&event)) {
        const bool key = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                         !is_fullscreen_toggle(event.key.keysym.sym, event.key.keysym.mod) &&
                         host_key(event.key.keysym.sym) == host_shared::HostKey::other;
        if (key || event.type == SDL_CONTROLLERBUTTONDOWN) return;
        handle(event);
    }
}

}  // namespace sdl_host
