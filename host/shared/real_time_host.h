#pragma once
#include <chrono>
#include <deque>
#include <span>
#include <string>

#include "host/shared/host_event.h"
#include "host/shared/input_route.h"
#include "host/shared/pad_player.h"
#include "host/shared/real_time_pacing.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_stream.h"
#include "pc/host_contract.h"

// The loop every real-time host runs between the program's requests: it keeps virtual
// time on real time (ahead where nothing can be seen or heard, faster while fast-forward
// is held, stopped while paused or hidden), hands the port record to the speaker stream,
// keeps the master volume and the words the host shows, applies the events the host
// queued, and keeps the frame, handing the host what changed when a frame is due. A host
// supplies only what differs: its events, its waits, drawing the frame and showing the
// words.
namespace host_shared {

// What of the frame a host draws anew: nothing, the changed runs of frame pixels scan line
// by scan line, or all of it (the first frame, a new mode or colour, a text mode, where a
// byte draws eight scan lines).
struct FrameChange {
    enum class Extent { none, lines, whole };
    Extent extent = Extent::none;
    std::span<const pc::LineSpan> lines;
};

class RealTimeHost : public pc::Host {
public:
    using Clock = RealTimePacing::Clock;
    // How often, in virtual time, the machine hands control to the host.
    static constexpr pc::Nanoseconds sync_interval = 2'000'000;
    // The machine runs this far ahead of real time before the host sleeps, so that the
    // host wakes about once a sound buffer instead of at every sync.
    static constexpr std::chrono::milliseconds run_ahead{8};
    // Fast-forward runs the machine up to this many times real time.
    static constexpr int fast_forward_speed = 8;

    // Attaches itself to the machine, the volume at a step a player chose before.
    explicit RealTimeHost(int volume_step = speaker::MasterVolume::first_step);
    ~RealTimeHost() override;
    RealTimeHost(const RealTimeHost&) = delete;
    RealTimeHost& operator=(const RealTimeHost&) = delete;

    pc::Nanoseconds sync(pc::Nanoseconds now) final;

    // Queues what the host read, to be applied at the loop's next turn: any time on the
    // machine's thread, also while it sleeps in a sync (the page's events come then).
    void queue(HostEvent event) { events_.push_back(std::move(event)); }
    bool paused() const { return paused_; }
    bool fast_forward() const { return fast_forward_; }

    speaker::SpeakerStream& speaker() { return stream_; }
    // The words the host shows: its title, and a note over the picture ("Paused",
    // "volume 6 of 10") or nothing.
    std::string title(Clock::time_point now) const;
    std::string indicator(Clock::time_point now) const;
    // The picture as the CGA shows it, as of the last frame handed to the host.
    const pc::Frame& frame() const { return frame_; }

protected:
    // Queues the host's waiting events.
    virtual void take_events() = 0;
    // Sleeps while the machine is ahead of real time.
    virtual void sleep(Clock::duration how_long) = 0;
    // While stopped: waits until an event may have come, at most this long.
    virtual void wait_for_events(Clock::duration longest) = 0;
    // A frame is due: draws what changed of frame(), if anything.
    virtual void present(const FrameChange& change) = 0;
    // The words changed.
    virtual void show_words(const std::string& title, const std::string& indicator) = 0;
    // The player changed the volume: a host that keeps settings keeps this step.
    virtual void keep_volume(int step) = 0;
    // The gamepad's picker changed: draws it over the picture, or takes it away (none).
    virtual void show_picker(const std::optional<PadPicker>& picker) = 0;
    // Ends the program at once, the speaker silenced first.
    [[noreturn]] void stop(int code);
    bool events_waiting() const { return !events_.empty(); }
    // Applies the queued events: the host's keys, the pause, fast-forward, hiding, the
    // close; the rest goes into the machine by the input route. The close ends the
    // program (see stop).
    void apply_events();
    // Shows the words and the display as they are now.
    void refresh();
    // How often the host shows a new picture (60 times a second unless set).
    void set_frame_rate(int per_second);

private:
    void apply(const HostEvent& event);
    // A key going down that the host keeps from the program: its own keys, and while
    // paused any key, which goes on and does nothing else.
    bool keep_key(HostKey key, bool repeat);
    void change_volume(int step);
    // Carries out what the pad asks: a pause, its strokes and the stick, or while paused
    // a press that ends the pause and does nothing else; then shows the picker as it is.
    void apply_pad(const PadActions& actions);
    void present_frame();
    void wait_while_stopped(pc::Nanoseconds now);
    void show_words_if_changed(Clock::time_point now);

    speaker::MasterVolume volume_;
    speaker::SpeakerStream stream_;
    RealTimePacing pacing_;
    pc::DisplayWatch display_;
    pc::Frame frame_{320, 200, std::vector<uint32_t>(320 * 200, 0)};
    std::deque<HostEvent> events_;
    InputRoute route_;
    PadPlayer pad_;
    std::optional<PadPicker> picker_;
    Clock::duration frame_period_;
    Clock::time_point next_frame_;
    std::string title_, indicator_;
    bool hidden_ = false;
    bool paused_ = false;
    bool fast_forward_ = false;
    bool fast_forward_changed_ = false;
};

}  // namespace host_shared
