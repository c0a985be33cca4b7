#include "host/sdl/sdl_host.h"

#include <chrono>
#include <ctime>
#include <iostream>
#include <thread>

#include "host/sdl/keyboard.h"
#include "host/shared/kept_file.h"
#include "pc/host_contract.h"

namespace sdl_host {

SdlHost::SdlHost(std::filesystem::path settings) : settings_file_(std::move(settings)) {
    apply_settings(host_shared::saved_settings(settings_file_));
    set_frame_rate(monitor_.refresh_rate());
    if (auto pad = gamepad_.first_reading()) queue(std::move(*pad));
    SDL_StartTextInput();
}

SdlHost::~SdlHost() { SDL_StopTextInput(); }

// A key's text comes as an event of its own right after the key: it goes with the key, so
// that a key the loop keeps types nothing.
void SdlHost::key_pressed(const SDL_KeyboardEvent& key) {
    if (is_fullscreen_toggle(key.keysym.sym, key.keysym.mod)) {
        if (key.repeat == 0) monitor_.toggle_fullscreen();
        return;
    }
    host_shared::HostEvent event{.kind = host_shared::HostEvent::Kind::key_down,
                                 .press = key_press(key.keysym.sym, key.keysym.mod),
                                 .shift = shift_of(key.keysym.mod),
                                 .repeat = key.repeat != 0};
    SDL_PumpEvents();
    SDL_Event text;
    if (SDL_PeepEvents(&text, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) event.text = text.text.text;
    queue(std::move(event));
}

void SdlHost::handle(const SDL_Event& event) {
    using Kind = host_shared::HostEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            window_open_ = false;
            queue({.kind = Kind::close});
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    window_open_ = false;
                    queue({.kind = Kind::close});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: queue({.kind = Kind::hidden}); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    queue({.kind = Kind::shown});
                    monitor_.redraw();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: monitor_.redraw(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: key_pressed(event.key); break;
        case SDL_KEYUP: queue({.kind = Kind::key_up, .press = key_press(event.key.keysym.sym, event.key.keysym.mod)}); break;
        case SDL_TEXTINPUT:
            queue({.kind = Kind::text, .shift = shift_of(uint16_t(SDL_GetModState())), .text = event.text.text});
            break;
        case SDL_AUDIODEVICEADDED:
        case SDL_AUDIODEVICEREMOVED: audio_.handle(event); break;
        default:
            if (auto pad = gamepad_.handle(event)) queue(std::move(*pad));
            break;
    }
}

void SdlHost::take_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlHost::sleep(Clock::duration how_long) { std::this_thread::sleep_for(how_long); }

// An event ends the wait early, so the key that ends a pause is seen at once.
void SdlHost::wait_for_events(Clock::duration longest) {
    SDL_WaitEventTimeout(nullptr, int(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
}

void SdlHost::present(const host_shared::FrameChange& change) { monitor_.show(change); }

void SdlHost::show_picker(const std::optional<host_shared::PadPicker>& picker) {
    monitor_.set_picker(picker ? host_shared::picker_picture(*picker) : host_shared::WordsPicture{});
}

void SdlHost::show_settings(const host_shared::WordsPicture& picture) { monitor_.set_settings(picture); }

void SdlHost::show_words(const std::string& title, const std::string& indicator) {
    monitor_.set_title(title);
    monitor_.set_words(indicator);
}

// A settings file that cannot be written loses the settings for the next run, nothing else.
void SdlHost::keep_settings(const host_shared::SavedSettings& settings) {
    host_shared::save_settings(settings_file_, settings);
}

void SdlHost::show_colours(host_shared::ColourSet set) { monitor_.set_colours(set); }

// A full disk or an unwritable place costs the going on, never the game.
void SdlHost::keep_journal(const std::string& bytes) {
    if (!journal_file_.empty()) host_shared::write_kept_file(journal_file_, bytes);
}

// Beside the running journal, named for the moment it was kept; the path goes to standard
// output, for a parent to find it.
std::string SdlHost::keep_flight(const std::string& journal) {
    const auto state = host_shared::state_home();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "flight-%Y-%m-%d-%H%M%S.journal", &local);
    if (!state || !host_shared::write_kept_file(*state / "sunny-jet" / "flights" / name, journal)) return "Flight not kept";
    std::cout << "Sunny Jet: the flight is kept in " << (*state / "sunny-jet" / "flights" / name).string() << std::endl;
    return "Flight kept";
}

// The settings screen waits for the run that follows.
bool SdlHost::ask_to_go_on() {
    monitor_.set_words("Go on flying? Enter: yes  Esc: start again");
    SDL_Event event;
    bool go_on = false;
    while (window_open_ && SDL_WaitEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) {
                go_on = key != SDLK_ESCAPE;
                break;
            }
            // The host's keys count for the run that follows: a pause holds its first moment.
            const host_shared::HostKey host = host_shared::host_key(key_press(key, event.key.keysym.mod));
            if (host != host_shared::HostKey::other && host != host_shared::HostKey::modifier &&
                host != host_shared::HostKey::settings) {
                handle(event);
            }
        } else if (event.type == SDL_CONTROLLERBUTTONDOWN && event.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
            go_on = true;
            break;
        } else if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT) {
            handle(event);
        }
    }
    monitor_.set_words("");
    return go_on && window_open_;
}

// Events already waiting are old: only a press from now on lets the screen go. The
// host's keys (the volume) still work meanwhile.
void SdlHost::hold_last_screen(const std::string& note) {
    speaker().pause(true);
    monitor_.set_note(note);
    refresh();
    SDL_Event event;
    take_events();
    while (window_open_) {
        apply_events();
        if (!SDL_WaitEvent(&event)) return;
        const host_shared::HostKey host = event.type == SDL_KEYDOWN
                                              ? host_shared::host_key(key_press(event.key.keysym.sym, event.key.keysym.mod))
                                              : host_shared::HostKey::other;
        const bool key = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                         !is_fullscreen_toggle(event.key.keysym.sym, event.key.keysym.mod) && host == host_shared::HostKey::other;
        if (key || event.type == SDL_CONTROLLERBUTTONDOWN) return;
        // The settings screen shows while a program runs, not over its last screen.
        if (host != host_shared::HostKey::settings) handle(event);
    }
}

}  // namespace sdl_host
