#pragma once
#include <chrono>
#include <string>

#include "host/shared/real_time_pacing.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_stream.h"
#include "host/web/canvas_monitor.h"
#include "host/web/web_gamepad.h"
#include "pc/host_contract.h"

// The machine in a web page: the host takes control between the program's requests and
// hands it to the browser until real time catches up with virtual time (the program's
// stack kept by Asyncify), so that the page's keys, taps and sound are served meanwhile;
// it reads the gamepad, feeds the speaker's writes to Web Audio and draws every changed
// frame into the canvas.
namespace web_host {

class WebHost : public pc::Host {
public:
    // How often, in virtual time, the host takes control.
    static constexpr pc::Nanoseconds sync_interval = 2'000'000;

    // Attaches itself to the machine and to the page's sound.
    WebHost();
    ~WebHost() override;

    pc::Nanoseconds sync(pc::Nanoseconds now) override;
    // Shows what the programs left on the display when they ended.
    void show_last_frame();
    // The master volume a step down (-1) or up (+1), shown in the page's title.
    void change_volume(int change);

private:
    using Clock = host_shared::RealTimePacing::Clock;
    void wait_while_hidden(pc::Nanoseconds now);
    void show_title(Clock::time_point now);

    speaker::SpeakerStream stream_;
    CanvasMonitor monitor_;
    WebGamepad gamepad_;
    host_shared::RealTimePacing pacing_;
    pc::DisplayWatch display_;
    Clock::time_point next_frame_;
    Clock::time_point last_yield_;
    speaker::MasterVolume volume_;
    std::string title_;
};

// The host the page's keys reach, while one runs.
WebHost* running_host();

}  // namespace web_host
