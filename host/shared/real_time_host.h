#pragma once
#include <chrono>
#include <deque>
#include <span>
#include <string>

#include "host/shared/host_event.h"
#include "host/shared/input_route.h"
#include "host/shared/journal_replay.h"
#include "host/shared/replay_check.h"
#include "host/shared/pad_player.h"
#include "host/shared/play_time.h"
#include "host/shared/quit_question.h"
#include "host/shared/real_time_pacing.h"
#include "host/shared/saved_settings.h"
#include "host/shared/settings_screen.h"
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
    // Fast-forward runs the machine up to eight times real time.
    static constexpr speaker::Pace fast_forward_speed{8, 1};

    // Attaches itself to the machine, with the default settings until a host applies the
    // ones a player chose before.
    RealTimeHost();
    ~RealTimeHost() override;
    RealTimeHost(const RealTimeHost&) = delete;
    RealTimeHost& operator=(const RealTimeHost&) = delete;

    pc::Nanoseconds sync(pc::Nanoseconds now) final;

    // Queues what the host read, to be applied at the loop's next turn: any time on the
    // machine's thread, also while it sleeps in a sync (the page's events come then).
    void queue(HostEvent event) { events_.push_back(std::move(event)); }
    // The machine at this pace from now on (real, three quarters or half), the tunes at
    // their pitch; fast-forward races from it and comes back to it.
    void set_pace(speaker::Pace pace);
    bool paused() const { return paused_; }
    // The settings from now on: the volume, the voice, the pace, the quit question and the
    // play-time limit here, the colours through the host's show_colours.
    void apply_settings(const SavedSettings& settings);
    const SavedSettings& settings() const { return settings_; }
    // Whether ESC that would end the game asks first (it does unless turned off).
    void set_quit_question(bool asking) { quit_.set_asking(asking); }
    // The play-time limit a parent set (zero: none): once it has passed, the game in
    // progress plays on to its play-again question, which the host answers N for a rest.
    void set_play_time_limit(Clock::duration limit) { play_time_.set_limit(limit); }
    // Whether the host answered the play-again question for a rest.
    bool rested() const { return rested_; }
    // Writes the journal of what reaches the machine from here on; its bytes so far.
    void start_journal(const JournalStart& start) { route_.start_journal(start); }
    const std::string& journal() const { return route_.journal(); }
    // The programs have ended: the journal says when.
    void end_journal() { route_.end_journal(pc::virtual_now()); }
    // Plays a journal back on the machine powered on from its start, at real time with
    // its picture and sound: its records reach the machine at their times, and the
    // player's keys, typed text and stick do not; the host's keys still work (Pause,
    // fast-forward, the volume), and Esc ends it. It ends with exit code 0 once the
    // machine has passed the journal's end, if the programs have not ended before.
    void watch(Journal journal);
    // Goes on where a journal stopped (the window closed, the page's tab was killed): the
    // machine powered on from its start replays it silently at full speed, showing
    // nothing, then plays on from that moment, the journal going on as it was.
    void go_on(Journal journal);
    bool catching_up() const { return catching_up_; }
    // Hands the running journal to the host to keep now.
    void keep_journal_now() { keep_journal(route_.journal()); }
    // Keeps a ReplayCheck of what the machine shows and sounds in the journal being
    // watched, and its report once the programs have ended (empty where none was kept).
    void keep_check() { check_.emplace(replay_ ? replay_->journal().end() : 0); }
    std::string check_report();
    // Whether the host stopped the machine (the window closed, a replay ended): no
    // program is to follow.
    bool stopped() const { return stopped_; }
    // A program's keyboard poll: the journal's records that came just before one.
    void console_input() override;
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
    // The player changed a setting: a host that keeps settings keeps these.
    virtual void keep_settings(const SavedSettings& settings) = 0;
    // The picture is to be shown in this colour set from now on.
    virtual void show_colours(ColourSet set) = 0;
    // The running journal, at most a second after it changed: a host that can go on
    // after being killed keeps these bytes.
    virtual void keep_journal(const std::string& bytes) { (void)bytes; }
    // The player asked to keep the flight so far as a file: returns the words to show.
    virtual std::string keep_flight(const std::string& journal) { (void)journal; return {}; }
    // The gamepad's picker changed: draws it over the picture, or takes it away (none).
    virtual void show_picker(const std::optional<PadPicker>& picker) = 0;
    // Whether the host draws the settings screen: F10 and the pad's Back and Start open it
    // only then.
    virtual bool has_settings_screen() const { return false; }
    // The settings screen changed: draws it over the picture, or takes it away (an empty
    // picture).
    virtual void show_settings(const WordsPicture& picture) { (void)picture; }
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
    // Applies the settings a player changed, and has the host keep them.
    void change_settings(const SavedSettings& settings);
    // Host convenience: the settings screen over the picture, the machine standing still
    // while it shows.
    void open_settings();
    // A key while the screen shows: the volume keys work, the screen's keys act on it,
    // the rest do nothing.
    void settings_key(const HostEvent& event);
    void settings_command(SettingsScreen::Command command);
    // Whether the machine stands still: paused, hidden, or under the settings screen.
    bool standing() const { return paused_ || hidden_ || settings_screen_.has_value(); }
    // A player's ESC that the quit question holds back, showing itself; false for any
    // other key, and for the ESC that answers it.
    bool held_by_question(bool escape);
    // Counts the time played to `now`; once the limit has passed and the game asks
    // whether to play again, types its N and says why.
    void rest_if_time_is_up(Clock::time_point now);
    // Carries out what the pad asks: a pause, its strokes and the stick, or while paused
    // a press that ends the pause and does nothing else; then shows the picker as it is.
    void apply_pad(const PadActions& actions);
    void present_frame();
    pc::Nanoseconds next_sync(pc::Nanoseconds now) const;
    pc::Nanoseconds catch_up(pc::Nanoseconds now);
    void keep_journal_if_changed(Clock::time_point now);
    void take_port_writes(pc::Nanoseconds now);
    void wait_while_stopped(pc::Nanoseconds now);
    void show_words_if_changed(Clock::time_point now);

    SavedSettings settings_;
    speaker::MasterVolume volume_;
    speaker::SpeakerStream stream_;
    RealTimePacing pacing_;
    pc::DisplayWatch display_;
    pc::Frame frame_{320, 200, std::vector<uint32_t>(320 * 200, 0)};
    std::deque<HostEvent> events_;
    InputRoute route_;
    std::optional<JournalReplay> replay_;
    std::optional<ReplayCheck> check_;
    PadPlayer pad_;
    QuitQuestion quit_;
    PlayTime play_time_;
    bool rested_ = false;
    std::optional<PadPicker> picker_;
    std::optional<SettingsScreen> settings_screen_;
    PadReading pad_reading_{};  // the pad as last read
    Clock::duration frame_period_;
    Clock::time_point next_frame_;
    std::string title_, indicator_;
    bool hidden_ = false;
    bool paused_ = false;
    bool fast_forward_ = false;
    bool fast_forward_changed_ = false;
    bool stopped_ = false;
    bool catching_up_ = false;
    Clock::time_point caught_up_look_{};
    std::string note_;  // words shown for a moment, until note_until_
    Clock::time_point note_until_{};
    Clock::time_point journal_kept_{};
    size_t journal_kept_size_ = 0;
};

}  // namespace host_shared
