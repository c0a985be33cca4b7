#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

#include "host/sdl/audio_device.h"
#include "host/sdl/gamepad.h"
#include "host/sdl/monitor.h"
#include "host/shared/real_time_host.h"
#include "host/shared/saved_settings.h"

// The machine in a real window: the shared real-time loop with SDL's events, the
// window's picture and words, the loudspeaker and a gamepad. The settings are kept in the
// player's settings file from one run to the next.
namespace sdl_host {

class SdlHost : public host_shared::RealTimeHost {
public:
    // Needs SDL's video initialised; attaches itself to the machine.
    explicit SdlHost(std::filesystem::path settings = host_shared::settings_file());
    ~SdlHost() override;

    bool window_open() const { return window_open_; }
    // Shows the last screen until a key, a gamepad button or the window's close, with the
    // host's note, if any, under it.
    void hold_last_screen(const std::string& note = {});
    // Asks over the picture whether to go on where the last run stopped: Enter or a pad's
    // Start goes on, Esc starts afresh (and so does the window's close, which ends it).
    bool ask_to_go_on();
    // Keeps the running journal in this file from now on (none: not kept).
    void keep_journal_in(std::filesystem::path file) { journal_file_ = std::move(file); }
    Monitor& monitor() { return monitor_; }

private:
    void take_events() override;
    void sleep(Clock::duration how_long) override;
    void wait_for_events(Clock::duration longest) override;
    void present(const host_shared::FrameChange& change) override;
    void show_words(const std::string& title, const std::string& indicator) override;
    void keep_settings(const host_shared::SavedSettings& settings) override;
    void show_colours(host_shared::ColourSet set) override;
    void keep_journal(const std::string& bytes) override;
    std::string keep_flight(const std::string& journal) override;
    void show_picker(const std::optional<host_shared::PadPicker>& picker) override;
    bool has_settings_screen() const override { return true; }
    void show_settings(const host_shared::WordsPicture& picture) override;
    void handle(const SDL_Event& event);
    void key_pressed(const SDL_KeyboardEvent& key);

    std::filesystem::path settings_file_;
    std::filesystem::path journal_file_;
    Monitor monitor_{frame()};
    AudioDevice audio_{speaker()};
    Gamepad gamepad_;
    bool window_open_ = true;
};

}  // namespace sdl_host
