#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <thread>

#include "host/sdl/keyboard.h"
#include "pc/host_contract.h"

namespace sdl_host {

using Clock = host_shared::RealTimePacing::Clock;

SdlHost::SdlHost()
    : pacing_(pc::virtual_now(), Clock::now()),
      frame_period_(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / monitor_.refresh_rate()),
      next_frame_(Clock::now()) {
    SDL_StartTextInput();
    stream_.set_master_gain(volume_.gain());
    pc::attach_host(this);
}

SdlHost::~SdlHost() {
    pc::attach_host(nullptr);
    SDL_StopTextInput();
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: window_open_ = false; break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: window_open_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    monitor_.redraw();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: monitor_.redraw(); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& key = event.key.keysym;
            if (is_fullscreen_toggle(key.sym, key.mod)) {
                if (event.key.repeat == 0) monitor_.toggle_fullscreen();
            } else if (const int change = volume_change(key.sym)) {
                change_volume(change);
            } else if (paused_) {
                if (event.key.repeat == 0 && !is_modifier(key.sym)) resume();
            } else if (key.sym == SDLK_PAUSE) {
                if (event.key.repeat == 0) paused_ = true;
            } else if (const auto stroke = key_for_press(key.sym, key.mod)) {
                pc::press_key(stroke->character, stroke->scan_code);
            }
            break;
        }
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

void SdlHost::change_volume(int change) {
    volume_.change(change, Clock::now());
    stream_.set_master_gain(volume_.gain());
    monitor_.set_title(volume_.title(Clock::now()));
}

// Closing the window ends the program at once, the speaker silenced first.
void SdlHost::stop_if_closed() {
    if (window_open_) return;
    stream_.pause(true);
    throw pc::MachineStop{pc::stopped_by_host_exit_code};
}

// The key that ends a pause is the host's: neither it nor the text it types reaches the
// program (SDL queues the text with the key).
void SdlHost::resume() {
    paused_ = false;
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_TEXTINPUT);
}

// A minimised window or the Pause key stops the machine's clock, and the sound with it;
// the title says when it is paused.
void SdlHost::wait_while_stopped(pc::Nanoseconds now) {
    stream_.pause(true);
    SDL_Event event;
    while ((minimised_ || paused_) && window_open_) {
        monitor_.set_title(paused_ ? speaker::window_title("Paused") : volume_.title(Clock::now()));
        if (SDL_WaitEventTimeout(&event, 200)) handle(event);
    }
    monitor_.set_title(volume_.title(Clock::now()));
    stream_.pause(false);
    pacing_.restart(now, Clock::now());
}

pc::Nanoseconds SdlHost::sync(pc::Nanoseconds now) {
    const Clock::duration ahead = pacing_.wait_for_what_shows(now, Clock::now());
    if (ahead > Clock::duration::zero()) std::this_thread::sleep_for(ahead);

    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    stop_if_closed();
    if (minimised_ || paused_) {
        wait_while_stopped(now);
        stop_if_closed();
    }
    stream_.add(pc::take_port_writes(), now);

    // Frames are taken here, between the program's requests, so none is half drawn.
    const Clock::time_point real_now = Clock::now();
    if (real_now >= next_frame_) {
        if (display_.changed()) monitor_.show(display_);
        monitor_.set_title(volume_.title(real_now));
        next_frame_ = std::max(next_frame_ + frame_period_, real_now);
    }
    return now + sync_interval;
}

// Events already waiting are old: only a press from now on lets the screen go.
void SdlHost::hold_last_screen() {
    stream_.pause(true);
    if (display_.changed()) monitor_.show(display_);
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    while (window_open_ && SDL_WaitEvent(&event)) {
        const bool key = event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                         !is_fullscreen_toggle(event.key.keysym.sym, event.key.keysym.mod) &&
                         volume_change(event.key.keysym.sym) == 0;
        if (key || event.type == SDL_CONTROLLERBUTTONDOWN) return;
        handle(event);
    }
}

}  // namespace sdl_host
