#include "host/shared/real_time_host.h"

#include <algorithm>

namespace host_shared {

namespace {

// While stopped, the host looks at its events at least this often.
constexpr auto stopped_wait = std::chrono::milliseconds(200);

}  // namespace

RealTimeHost::RealTimeHost(int volume_step)
    : volume_(volume_step), pacing_(pc::virtual_now(), Clock::now()), next_frame_(Clock::now()) {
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
    switch (event.kind) {
        case HostEvent::Kind::key_down:
            if (!keep_key(host_key(event.press), event.repeat)) route_.key(event.press, event.shift, event.text);
            break;
        case HostEvent::Kind::key_up:
            if (host_key(event.press) == HostKey::fast_forward) {
                fast_forward_changed_ |= fast_forward_;
                fast_forward_ = false;
            }
            break;
        case HostEvent::Kind::text: route_.text(event.text, event.shift); break;
        case HostEvent::Kind::pad: apply_pad(pad_.read(event.pad, event.connected, pc::waiting(), Clock::now())); break;
        case HostEvent::Kind::hidden: hidden_ = true; break;
        case HostEvent::Kind::shown: hidden_ = false; break;
        case HostEvent::Kind::close: events_.clear(); stop(pc::stopped_by_host_exit_code);
    }
}

void RealTimeHost::apply_pad(const PadActions& actions) {
    if (actions.pause && !paused_) {
        // Deliberate change: a gamepad pulled out in flight pauses, as its Pause would.
        paused_ = true;
        show_words_if_changed(Clock::now());
    } else if (paused_ && actions.pressed) {
        paused_ = false;
        show_words_if_changed(Clock::now());
    } else if (!paused_) {
        for (const pc::KeyStroke& stroke : actions.strokes) route_.stroke(stroke);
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
    apply_pad(pad_.turn(pc::waiting(), Clock::now()));
}

void RealTimeHost::set_frame_rate(int per_second) {
    frame_period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / per_second;
}

void RealTimeHost::change_volume(int step) {
    volume_.change(step, Clock::now());
    stream_.set_master_gain(volume_.gain());
    // Deliberate change: the volume is kept for the next run.
    keep_volume(volume_.step());
    show_words_if_changed(Clock::now());
}

std::string RealTimeHost::indicator(Clock::time_point now) const {
    std::string note = volume_.note(now);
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
    stream_.pause(true);
    throw pc::MachineStop{code};
}

// A hidden host or the Pause key stops the machine's clock, and the sound with it.
void RealTimeHost::wait_while_stopped(pc::Nanoseconds now) {
    stream_.pause(true);
    while (paused_ || hidden_) {
        show_words_if_changed(Clock::now());
        wait_for_events(stopped_wait);
        take_events();
        apply_events();
    }
    stream_.pause(fast_forward_);
    pacing_.restart(now, Clock::now());
    refresh();
}

// The machine runs a little ahead of real time between the host's turns, which come when
// the machine is that far ahead, when a frame is due, or both.
pc::Nanoseconds RealTimeHost::sync(pc::Nanoseconds now) {
    const Clock::time_point woken = Clock::now();
    const Clock::duration ahead = pacing_.wait_for_what_shows(now, woken);
    if (ahead < run_ahead && woken < next_frame_) return now + sync_interval;
    if (ahead > Clock::duration::zero()) sleep(ahead);
    take_events();
    apply_events();
    if (paused_ || hidden_) wait_while_stopped(now);
    stream_.add(pc::take_port_writes(), now);
    if (fast_forward_changed_) {
        // Deliberate change: fast-forward, for a parent who has seen the titles. The
        // sound is silent while the machine races, and starts again from what plays when
        // it is back at real speed.
        fast_forward_changed_ = false;
        pacing_.set_speed(fast_forward_ ? fast_forward_speed : 1, now, Clock::now());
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
    return now + sync_interval;
}

}  // namespace host_shared
