#pragma once
#include <string>

#include "host/shared/controls.h"
#include "host/shared/real_time_host.h"
#include "host/web/canvas_monitor.h"
#include "host/web/web_gamepad.h"

// The machine in a web page: the shared real-time loop, handing control to the browser
// while it sleeps (the program's stack kept by Asyncify), so that the page's keys and taps
// are queued and its sound served meanwhile; it reads the gamepad, feeds Web Audio and
// draws every changed frame into the canvas. Its words go over the canvas, and the settings are
// kept in the browser's local storage (page_settings.h).
namespace web_host {

class WebHost : public host_shared::RealTimeHost {
public:
    // Attaches itself to the machine and to the page's sound.
    WebHost();
    ~WebHost() override;

    // Shows, as the programs end, the picture for the end screen (CanvasMonitor's
    // last_picture) and returns it.
    const pc::Frame& show_last_picture();
    // Settings chosen on the page's panel, already kept there: applied at the loop's next
    // turn, never in the middle of one.
    void choose_settings(const host_shared::SavedSettings& settings) { chosen_ = settings; }
    // The controls the page shows now, for the one the player taps.
    const host_shared::Controls& controls() const { return controls_; }

private:
    void take_events() override;
    void sleep(Clock::duration how_long) override;
    void wait_for_events(Clock::duration longest) override;
    void present(const host_shared::FrameChange& change) override;
    void show_words(const std::string& title, const std::string& indicator) override;
    void keep_settings(const host_shared::SavedSettings& settings) override;
    void show_colours(host_shared::ColourSet set) override;
    void keep_journal(const std::string& bytes) override;
    void keep_rest() override;
    std::string keep_flight(const std::string& journal) override;
    void show_picker(const std::optional<host_shared::PadPicker>& picker) override;

    CanvasMonitor monitor_{frame()};
    WebGamepad gamepad_;
    Clock::time_point last_turn_;
    bool hidden_ = false;
    std::optional<pc::WaitingPoint> waiting_;
    host_shared::Controls controls_;
    bool shown_controls_ = false;
    bool told_paused_ = false;
    std::optional<host_shared::SavedSettings> chosen_;
};

// The host the page's keys are queued for, while one runs.
WebHost* running_host();

}  // namespace web_host
