#pragma once
#include <chrono>
#include <cstdint>
#include <vector>

#include "host/sdl/audio_device.h"
#include "host/sdl/gamepad.h"
#include "host/sdl/monitor.h"
#include "host/shared/real_time_pacing.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_stream.h"
#include "pc/host_contract.h"

// The machine in a real window: the host takes control between the program's requests,
// sleeps until real time catches up with virtual time (except while there is nothing to
// see or hear), passes on keys and the gamepad,
// feeds the speaker's writes to the loudspeaker and shows every changed frame.
namespace sdl_host {

class SdlHost : public pc::Host {
public:
    // How often, in virtual time, the host takes control.
    static constexpr pc::Nanoseconds sync_interval = 2'000'000;

    // Needs SDL's video initialised; attaches itself to the machine.
    SdlHost();
    ~SdlHost() override;

    pc::Nanoseconds sync(pc::Nanoseconds now) override;
    bool window_open() const { return window_open_; }
    // Shows the last screen until a key, a gamepad button or the window's close.
    void hold_last_screen();
    speaker::SpeakerStream& speaker() { return stream_; }
    Monitor& monitor() { return monitor_; }

private:
    void handle(const SDL_Event& event);
    void change_volume(int change);
    void wait_while_stopped(pc::Nanoseconds now);
    void resume();
    void stop_if_closed();

    speaker::MasterVolume volume_;
    speaker::SpeakerStream stream_;
    Monitor monitor_;
    AudioDevice audio_{stream_};
    Gamepad gamepad_;
    host_shared::RealTimePacing pacing_;
    host_shared::RealTimePacing::Clock::duration frame_period_;
    host_shared::RealTimePacing::Clock::time_point next_frame_;
    pc::DisplayWatch display_;
    bool window_open_ = true;
    bool minimised_ = false;
    bool paused_ = false;  // by the Pause key, until any other key
};

}  // namespace sdl_host
