#include "host/shared/real_time_host.h"

#include <algorithm>

namespace host_shared {

namespace {

// While stopped, the host looks at its events at least this often.
constexpr auto stopped_wait = std::chrono::milliseconds(200);
// While it catches up with a journal, the host looks at its events this often.
constexpr auto look_while_catching_up = std::chrono::milliseconds(20);

const pc::KeyStroke escape_stroke = *pc::named_key_stroke(pc::Key::escape, pc::Shift::none);

}  // namespace

RealTimeHost::RealTimeHost()
    : volume_(settings_.volume), pacing_(pc::virtual_now(), Clock::now()), next_frame_(Clock::now()) {
    set_frame_rate(60);
    stream_.set_master_gain(volume_.gain());
    pc::attach_host(this);
}

RealTimeHost::~RealTimeHost() { pc::attach_host(nullptr); }

bool RealTimeHost::keep_key(HostKey key, bool repeat) {
    switch (key) {
        case HostKey::quieter: change_volume(-1); return true;
        case HostKey::louder: change_volume(+1); return true;
        case HostKey::fast_forward:
            fast_forward_changed_ |= !fast_forward_;
            fast_forward_ = true;
            return true;
        case HostKey::settings:
            if (!repeat && has_settings_screen()) open_settings();
            return true;
        case HostKey::keep_flight:
            // Deliberate change: the flight so far kept as a file, to be shown or sent.
            if (!repeat) {
                end_journal();
                note_ = keep_flight(route_.journal());
                note_until_ = Clock::now() + std::chrono::seconds(3);
                show_words_if_changed(Clock::now());
            }
            return true;
        default: break;
    }
    if (paused_ || key == HostKey::pause) {
        // Deliberate change: a pause, which the programs never had. It begins with Pause
        // and ends with any key but a modifier; its words show and go at once, not when
        // the machine next looks.
        if (!repeat && key != HostKey::modifier) paused_ = !paused_;
        show_words_if_changed(Clock::now());
        return true;
    }
    return false;
}

void RealTimeHost::apply(const HostEvent& event) {
    // While a journal plays, only it reaches the machine.
    const bool from_player = !replay_;
    switch (event.kind) {
        case HostEvent::Kind::key_down:
            if (settings_screen_) {
                settings_key(event);
                break;
            }
            if (keep_key(host_key(event.press), event.repeat)) break;
            if (from_player) {
                if (held_by_question(event.press == KeyPress{KeyPress::Kind::named, pc::Key::escape})) break;
                route_.key(event.press, event.shift, event.text);
            } else if (!catching_up_ && event.press == KeyPress{KeyPress::Kind::named, pc::Key::escape}) {
                stop(0);
            }
            break;
        case HostEvent::Kind::key_up:
            if (host_key(event.press) == HostKey::fast_forward) {
                fast_forward_changed_ |= fast_forward_;
                fast_forward_ = false;
            }
            break;
        case HostEvent::Kind::text:
            if (from_player && !settings_screen_) route_.text(event.text, event.shift);
            break;
        case HostEvent::Kind::strokes:
            // A control the host shows, tapped: while paused it only goes on, as a key does.
            if (settings_screen_ || keep_key(HostKey::other, false)) break;
            if (from_player) for (const pc::KeyStroke& stroke : event.strokes) route_.stroke(stroke);
            break;
        case HostEvent::Kind::pad:
            if (from_player) {
                // The player follows the pad under the settings screen too, so that the
                // buttons that worked the screen do nothing once it has gone.
                const PadActions actions = pad_.read(event.pad, event.connected, pc::waiting(), Clock::now());
                const PadReading reading = event.connected ? event.pad : PadReading{};
                if (settings_screen_) {
                    for (const SettingsScreen::Command command : SettingsScreen::pad_commands(pad_reading_, reading)) {
                        settings_command(command);
                    }
                } else {
                    apply_pad(actions);
                }
                pad_reading_ = reading;
            }
            break;
        case HostEvent::Kind::hidden: hidden_ = true; break;
        case HostEvent::Kind::shown: hidden_ = false; break;
        case HostEvent::Kind::close: events_.clear(); stop(pc::stopped_by_host_exit_code);
    }
}

void RealTimeHost::apply_pad(const PadActions& actions) {
    if (actions.settings && has_settings_screen()) {
        open_settings();
        return;
    }
    if (actions.pause && !paused_) {
        // Deliberate change: a gamepad pulled out in flight pauses, as its Pause would.
        paused_ = true;
        show_words_if_changed(Clock::now());
    } else if (paused_ && actions.pressed) {
        paused_ = false;
        show_words_if_changed(Clock::now());
    } else if (!paused_) {
        for (const pc::KeyStroke& stroke : actions.strokes) {
            if (!held_by_question(stroke == escape_stroke)) route_.stroke(stroke);
        }
    }
    if (pad_.seen()) route_.stick(actions.stick);
    std::optional<PadPicker> picker = pad_.picker();
    if (picker == picker_) return;
    picker_ = std::move(picker);
    show_picker(picker_);
}

void RealTimeHost::apply_events() {
    while (!events_.empty()) {
        const HostEvent event = std::move(events_.front());
        events_.pop_front();
        apply(event);
    }
    // A journal being watched plays alone: the pad's repeats do not reach the machine.
    if (!replay_) {
        const PadActions actions = pad_.turn(pc::waiting(), Clock::now());
        if (!settings_screen_) apply_pad(actions);
    }
}

void RealTimeHost::set_frame_rate(int per_second) {
    frame_period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / per_second;
}

void RealTimeHost::change_volume(int step) {
    volume_.change(step, Clock::now());
    stream_.set_master_gain(volume_.gain());
    settings_.volume = volume_.step();
    // Deliberate change: the volume is kept for the next run.
    keep_settings(settings_);
    show_words_if_changed(Clock::now());
}

// Only what changed is applied, so that the sound fades to a new voice and a pace keeps
// its writes, and applying the same settings again changes nothing.
void RealTimeHost::apply_settings(const SavedSettings& settings) {
    if (settings.volume != volume_.step()) {
        volume_ = speaker::MasterVolume(settings.volume);
        stream_.set_master_gain(volume_.gain());
    }
    if (settings.voice != settings_.voice) stream_.set_voice(settings.voice);
    if (settings.pace != settings_.pace) set_pace(settings.pace);
    if (settings.colours != settings_.colours) show_colours(settings.colours);
    set_quit_question(settings.quit_question);
    set_play_time_limit(std::chrono::minutes(settings.play_time_minutes));
    settings_ = settings;
}

void RealTimeHost::change_settings(const SavedSettings& settings) {
    apply_settings(settings);
    keep_settings(settings_);
}

void RealTimeHost::open_settings() {
    settings_screen_.emplace();
    show_settings(settings_screen_->picture(settings_));
}

void RealTimeHost::settings_key(const HostEvent& event) {
    const HostKey key = host_key(event.press);
    if (key == HostKey::quieter || key == HostKey::louder) {
        keep_key(key, event.repeat);
        show_settings(settings_screen_->picture(settings_));
        return;
    }
    const SettingsScreen::Command command = SettingsScreen::key_command(event.press);
    // The key that opened the screen, held, does not close it.
    if (!(event.repeat && command == SettingsScreen::Command::close)) settings_command(command);
}

// Each change is applied and kept at once: the colours show behind the screen, the voice
// and the pace are heard when the machine goes on.
void RealTimeHost::settings_command(SettingsScreen::Command command) {
    if (!settings_screen_ || command == SettingsScreen::Command::none) return;
    if (command == SettingsScreen::Command::close) {
        settings_screen_.reset();
        show_settings({});
        return;
    }
    const SavedSettings changed = settings_screen_->apply(command, settings_);
    if (changed != settings_) change_settings(changed);
    show_settings(settings_screen_->picture(settings_));
}

// Deliberate change: a slow motion for the youngest players, the whole machine slowed
// alike. The writes made so far are handed on first, so that they keep the pace they
// were made at.
void RealTimeHost::set_pace(speaker::Pace pace) {
    const pc::Nanoseconds now = pc::virtual_now();
    settings_.pace = pace;
    take_port_writes(now);
    stream_.set_pace(pace, now);
    if (!fast_forward_) pacing_.set_speed(pace, now, Clock::now());
}

bool RealTimeHost::held_by_question(bool escape) {
    if (!escape || quit_.lets_through(pc::waiting().point, Clock::now())) return false;
    show_words_if_changed(Clock::now());
    return true;
}

// Host convenience: the play-time limit. N is the program's own answer, typed as a player
// would, so the game ends as it always does and the journal holds the key.
void RealTimeHost::rest_if_time_is_up(Clock::time_point now) {
    play_time_.count(now);
    if (rested_ || !play_time_.up() || pc::waiting().point != pc::WaitingPoint::play_again) return;
    rested_ = true;
    route_.stroke(pc::text_strokes("n").front());
    note_ = "Time for a rest";
    note_until_ = now + std::chrono::seconds(5);
    show_words_if_changed(now);
}

std::string RealTimeHost::indicator(Clock::time_point now) const {
    if (quit_.showing(now)) return std::string(QuitQuestion::words);
    std::string note = volume_.note(now);
    if (note.empty() && now < note_until_) note = note_;
    if (note.empty() && paused_) note = "Paused";
    return note;
}

std::string RealTimeHost::title(Clock::time_point now) const { return speaker::window_title(indicator(now)); }

void RealTimeHost::show_words_if_changed(Clock::time_point now) {
    std::string shown = indicator(now);
    if (shown == indicator_ && !title_.empty()) return;
    indicator_ = std::move(shown);
    title_ = speaker::window_title(indicator_);
    show_words(title_, indicator_);
}

// The one rule of what a host draws: all of it where the watch found everything changed
// or the frame's width changed with the mode, else the changed runs.
void RealTimeHost::present_frame() {
    FrameChange change;
    if (display_.changed()) {
        const int width = frame_.width;
        display_.update(frame_);
        const bool whole = display_.whole() || frame_.width != width;
        change.extent = whole ? FrameChange::Extent::whole : FrameChange::Extent::lines;
        if (!whole) change.lines = display_.changes();
    }
    present(change);
}

void RealTimeHost::refresh() {
    present_frame();
    show_words_if_changed(Clock::now());
}

void RealTimeHost::stop(int code) {
    stopped_ = true;
    stream_.pause(true);
    throw pc::MachineStop{code};
}

// A hidden host, the Pause key or the settings screen stops the machine's clock, and the
// sound with it.
void RealTimeHost::wait_while_stopped(pc::Nanoseconds now) {
    stream_.pause(true);
    while (standing()) {
        show_words_if_changed(Clock::now());
        wait_for_events(stopped_wait);
        take_events();
        apply_events();
    }
    stream_.pause(fast_forward_);
    pacing_.restart(now, Clock::now());
    play_time_.resume(Clock::now());
    refresh();
}

void RealTimeHost::watch(Journal journal) { replay_.emplace(std::move(journal)); }

// The machine was powered on afresh from the journal's start: the host attaches itself again.
void RealTimeHost::go_on(Journal journal) {
    pc::attach_host(this);
    route_.start_journal(journal.start);
    journal_kept_size_ = route_.journal().size();
    replay_.emplace(std::move(journal));
    catching_up_ = true;
    stream_.pause(true);
}

// Deliberate change: going on after the host was killed. The journal's run is replayed as
// fast as the machine goes, nothing shown or heard, the host looking at its events only
// now and then (its own keys and a closed window work; the player's other keys do nothing,
// as in any replay); at the journal's end real time starts again from that moment, with
// the picture and the sound as the machine has them.
pc::Nanoseconds RealTimeHost::catch_up(pc::Nanoseconds now) {
    replay_->apply_due(now, false, route_);
    take_port_writes(now);
    const Clock::time_point real_now = Clock::now();
    if (real_now - caught_up_look_ > look_while_catching_up) {
        caught_up_look_ = real_now;
        take_events();
        apply_events();
    }
    if (!replay_->finished(now)) return next_sync(now);
    replay_.reset();
    catching_up_ = false;
    pacing_.restart(now, Clock::now());
    stream_.pause(fast_forward_);
    stream_.catch_up();
    refresh();
    // A pause asked for meanwhile holds the moment it went on from.
    if (standing()) wait_while_stopped(now);
    return next_sync(now);
}

void RealTimeHost::keep_journal_if_changed(Clock::time_point now) {
    if (route_.journal().size() == journal_kept_size_ || now - journal_kept_ < std::chrono::seconds(1)) return;
    journal_kept_ = now;
    journal_kept_size_ = route_.journal().size();
    keep_journal(route_.journal());
}

std::string RealTimeHost::check_report() {
    if (!check_) return {};
    take_port_writes(pc::virtual_now());
    return check_->report();
}

void RealTimeHost::console_input() {
    if (replay_) replay_->apply_due(pc::virtual_now(), true, route_);
}

// A journal's records and a check's frames come at their own times.
pc::Nanoseconds RealTimeHost::next_sync(pc::Nanoseconds now) const {
    pc::Nanoseconds next = now + sync_interval;
    if (replay_) next = std::min(next, replay_->next_time().value_or(next));
    if (check_ && !check_->done()) next = std::min(next, check_->next_frame());
    return next;
}

void RealTimeHost::take_port_writes(pc::Nanoseconds now) {
    const std::vector<pc::PortWrite> writes = pc::take_port_writes();
    if (check_) check_->ports(writes);
    stream_.add(writes, now);
}

// The machine runs a little ahead of real time between the host's turns, which come when
// the machine is that far ahead, when a frame is due, or both.
pc::Nanoseconds RealTimeHost::sync(pc::Nanoseconds now) {
    if (catching_up_) return catch_up(now);
    if (replay_) {
        replay_->apply_due(now, false, route_);
        if (replay_->finished(now) && now > replay_->journal().end()) stop(0);
    }
    if (check_) check_->frame(now);
    const Clock::time_point woken = Clock::now();
    const Clock::duration ahead = pacing_.wait_for_what_shows(now, woken);
    if (ahead < run_ahead && woken < next_frame_) return next_sync(now);
    if (ahead > Clock::duration::zero()) sleep(ahead);
    take_events();
    apply_events();
    route_.mark_time(now);
    keep_journal_if_changed(woken);
    if (!replay_) rest_if_time_is_up(woken);
    if (standing()) wait_while_stopped(now);
    take_port_writes(now);
    if (fast_forward_changed_) {
        // Deliberate change: fast-forward, for a parent who has seen the titles. The
        // sound is silent while the machine races, and starts again from what plays when
        // it is back at real speed.
        fast_forward_changed_ = false;
        pacing_.set_speed(fast_forward_ ? fast_forward_speed : settings_.pace, now, Clock::now());
        stream_.pause(fast_forward_);
        if (!fast_forward_) stream_.catch_up();
    }

    // Frames are taken here, between the program's requests, so none is half drawn.
    const Clock::time_point real_now = Clock::now();
    if (real_now >= next_frame_) {
        present_frame();
        show_words_if_changed(real_now);
        // A frame taken late does not bring the next one sooner: a display shows one
        // picture a refresh, and each turn costs the thread a sleep.
        next_frame_ += frame_period_;
        if (next_frame_ <= real_now) next_frame_ = real_now + frame_period_;
    }
    return next_sync(now);
}

}  // namespace host_shared
