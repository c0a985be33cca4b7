#pragma once
#include <chrono>
#include <string>

#include "host/shared/host_key.h"
#include "host/shared/real_time_pacing.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_stream.h"
#include "pc/host_contract.h"

// The loop every real-time host runs between the program's requests: it keeps virtual
// time on real time (ahead where nothing can be seen or heard, faster while fast-forward
// is held, stopped while paused or hidden), hands the port record to the speaker stream,
// keeps the master volume and the words the host shows, and decides when a frame is due.
// A host supplies only what differs: its events, its waits, presenting a frame and
// showing the words.
namespace host_shared {

class RealTimeHost : public pc::Host {
public:
    using Clock = RealTimePacing::Clock;
    // How often, in virtual time, the machine hands control to the host.
    static constexpr pc::Nanoseconds sync_interval = 2'000'000;
    // The machine runs this far ahead of real time before the host sleeps, so that the
    // host wakes about once a sound buffer instead of at every sync.
    static constexpr std::chrono::milliseconds run_ahead{8};
    // Fast-forward runs the machine up to eight times real time.
    static constexpr speaker::Pace fast_forward_speed{8, 1};

    // Attaches itself to the machine, the volume at a step a player chose before.
    explicit RealTimeHost(int volume_step = speaker::MasterVolume::first_step);
    ~RealTimeHost() override;
    RealTimeHost(const RealTimeHost&) = delete;
    RealTimeHost& operator=(const RealTimeHost&) = delete;

    pc::Nanoseconds sync(pc::Nanoseconds now) final;

    // A key going down: returns true when the host keeps it from the program. While
    // paused, any key but a modifier goes on, and does nothing else.
    bool key_down(HostKey key, bool repeat);
    void key_up(HostKey key);
    // A window minimised or a page hidden stops the machine until it shows again.
    void set_hidden(bool hidden);
    // The volume a step down (-1) or up (+1).
    void change_volume(int step);
    // The machine at this pace from now on (real, three quarters or half), the tunes at
    // their pitch; fast-forward races from it and comes back to it.
    void set_pace(speaker::Pace pace);
    bool paused() const { return paused_; }
    bool fast_forward() const { return fast_forward_; }

    speaker::SpeakerStream& speaker() { return stream_; }
    // The words the host shows: its title, and a note over the picture ("Paused",
    // "volume 6 of 10") or nothing.
    std::string title(Clock::time_point now) const;
    std::string indicator(Clock::time_point now) const;

protected:
    // Takes the host's waiting events, calling the routines above for the keys it keeps.
    virtual void take_events() = 0;
    // Sleeps while the machine is ahead of real time.
    virtual void sleep(Clock::duration how_long) = 0;
    // While stopped: waits until an event may have come, at most this long.
    virtual void wait_for_events(Clock::duration longest) = 0;
    // A frame is due: shows what changed on the display, if anything.
    virtual void present(pc::DisplayWatch& display) = 0;
    // The words changed.
    virtual void show_words(const std::string& title, const std::string& indicator) = 0;
    // The player changed the volume: a host that keeps settings keeps this step.
    virtual void keep_volume(int step) = 0;
    // Ends the program at once, the speaker silenced first.
    [[noreturn]] void stop(int code);
    // Shows the words and the display as they are now.
    void refresh();
    // How often the host shows a new picture (60 times a second unless set).
    void set_frame_rate(int per_second);

private:
    void wait_while_stopped(pc::Nanoseconds now);
    void show_words_if_changed(Clock::time_point now);

    speaker::MasterVolume volume_;
    speaker::SpeakerStream stream_;
    RealTimePacing pacing_;
    pc::DisplayWatch display_;
    Clock::duration frame_period_;
    Clock::time_point next_frame_;
    std::string title_, indicator_;
    bool hidden_ = false;
    bool paused_ = false;
    bool fast_forward_ = false;
    bool fast_forward_changed_ = false;
    speaker::Pace pace_ = speaker::real_pace;
};

}  // namespace host_shared
