#include "host/speaker/speaker_stream.h"

#include <algorithm>

#include "pc/host_contract.h"

namespace speaker {

namespace {

int64_t clocks(Nanoseconds ns) { return int64_t(pc::ns_to_pit_clocks(ns)); }

// The steering: the pace moves by 0.1% for each millisecond the distance is off, plus
// a quarter of that per second for the sum of the error, which settles without
// overshoot in a few seconds. Errors within a millisecond do not count, so that clocks
// that agree play at exactly the machine's pace.
constexpr double error_gain = 1.0;
constexpr double error_sum_gain = error_gain * error_gain / 4;
constexpr double dead_band_seconds = 0.001;

}  // namespace

SpeakerStream::SpeakerStream(double volume) : volume_(volume), sound_(volume) {}

void SpeakerStream::set_device_buffer(size_t samples) {
    const auto two_buffers = Nanoseconds(2 * samples * 1'000'000'000ull / SpeakerSound::sample_rate);
    target_lag_ = std::max(least_target_lag, two_buffers);
}

void SpeakerStream::add(const std::vector<pc::PortWrite>& writes, Nanoseconds now) {
    std::lock_guard lock(mutex_);
    for (pc::PortWrite write : writes) {
        write.time = sound_time(write.time);
        incoming_.push_back(write);
    }
    known_until_ = std::max(known_until_, sound_time(now));
}

void SpeakerStream::add(const std::vector<pc::PortWrite>& writes, Nanoseconds now, Nanoseconds shown, Clock::time_point at) {
    add(writes, now);
    std::lock_guard lock(mutex_);
    shown_.emplace(sound_time(shown), at);
}

// Deliberate change: a slow motion plays the timer's tones as long as the machine's
// slower clock holds them, at the pitch its counts give, because the timer runs on the
// sound's timeline and only the times of the writes stretch. A write from before the
// anchor (none, where the writes before a change of pace came first) plays at it.
Nanoseconds SpeakerStream::sound_time(Nanoseconds virtual_time) const {
    return sound_anchor_ + pace_.real_after(std::max(virtual_time, virtual_anchor_) - virtual_anchor_);
}

void SpeakerStream::set_pace(Pace pace, Nanoseconds now) {
    std::lock_guard lock(mutex_);
    sound_anchor_ = sound_time(now);
    virtual_anchor_ = now;
    pace_ = pace;
}

bool SpeakerStream::faded_out() const {
    std::lock_guard lock(mutex_);
    return faded_out_;
}

void SpeakerStream::pause(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

void SpeakerStream::catch_up() {
    std::lock_guard lock(mutex_);
    catching_up_ = true;
}

void SpeakerStream::set_master_gain(double gain) {
    std::lock_guard lock(mutex_);
    master_gain_ = gain;
}

void SpeakerStream::set_voice(Voice voice) {
    std::lock_guard lock(mutex_);
    voice_ = voice;
}

Nanoseconds SpeakerStream::last_lag() const {
    std::lock_guard lock(mutex_);
    return last_lag_;
}

uint64_t SpeakerStream::mutes() const {
    std::lock_guard lock(mutex_);
    return mutes_;
}

void SpeakerStream::fill(float* out, size_t count, Clock::time_point at) {
    Nanoseconds known;
    bool paused;
    bool catching_up;
    double master_gain;
    Voice voice;
    {
        std::lock_guard lock(mutex_);
        voice = voice_;
        taken_.swap(incoming_);
        known = known_until_;
        // The sound's timeline runs at real time, so what is shown moves on with it.
        if (shown_) {
            const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(at - shown_->second).count();
            known = std::min(known, shown_->first + Nanoseconds(std::max<int64_t>(since, 0)));
        }
        paused = paused_;
        catching_up = catching_up_;
        catching_up_ = false;
        master_gain = master_gain_;
    }
    for (const pc::PortWrite& w : taken_) take(w);
    taken_.clear();
    sound_.set_voice(voice);

    if (catching_up && started_) {
        sound_ = SpeakerSound(volume_, voice);
        start(known);
        const Nanoseconds restart = pc::pit_clocks_to_ns(sound_.next_sample_clock());
        for (const pc::PortWrite& w : timer_setting_) sound_.port_write(restart, w.port, w.value);
        if (gate_) sound_.port_write(restart, gate_->port, gate_->value);
    }
    if (!started_) {
        // The first samples start the target distance behind the machine.
        if (known < target_lag_) {
            std::fill(out, out + count, 0.0f);
            return;
        }
        start(known);
    }
    const int64_t known_clock = clocks(known);
    const int64_t lag = known_clock - int64_t(sound_.next_sample_clock());
    // A machine stalls when its clock stops and the sound has run out of what it wrote,
    // not when a fast loudspeaker runs ahead of a machine that goes on.
    if (known > last_known_) {
        last_known_ = known;
        unmoved_samples_ = 0;
    } else {
        unmoved_samples_ += count;
    }
    const bool stalled = lag < -clocks(stall_limit) &&
                         double(unmoved_samples_) / SpeakerSound::sample_rate >= double(stall_limit) / 1e9;
    {
        std::lock_guard lock(mutex_);
        last_lag_ = lag > 0 ? pc::pit_clocks_to_ns(uint64_t(lag)) : 0;
        if (stalled && !paused && !muting_) ++mutes_;
        muting_ = stalled && !paused;
    }
    const bool fading_out = paused || stalled;
    if (fading_out && gain_ == 0.0) {
        std::fill(out, out + count, 0.0f);
    } else {
        size_t held = 0;
        if (!fading_out) held = steer(lag, out, count);
        sound_.render(out + held, count - held);
        apply_gain(out, count, fading_out, master_gain);
    }
    std::lock_guard lock(mutex_);
    faded_out_ = paused && gain_ == 0.0;
}

// Keeps the writes that set what plays now: timer 2's mode and the count bytes since
// (the low and the high byte), and the gate.
void SpeakerStream::take(const pc::PortWrite& write) {
    sound_.port_write(write.time, write.port, write.value);
    if (write.port == pc::port_pit_control) timer_setting_.clear();
    if (write.port == pc::port_pit_channel2 && timer_setting_.size() >= 3) timer_setting_.erase(timer_setting_.begin() + 1);
    if (write.port == pc::port_pit_control || write.port == pc::port_pit_channel2) timer_setting_.push_back(write);
    if (write.port == pc::port_system_control) gate_ = write;
}

// The sound's timeline starts the target distance behind the machine's clock.
void SpeakerStream::start(Nanoseconds known) {
    sound_.start_at(uint64_t(clocks(known) - clocks(target_lag_)));
    recent_lags_.fill(clocks(target_lag_));
    lag_error_sum_ = 0;
    started_ = true;
}

// Deliberate change: a tone plays up to 0.5% off the machine's pace, so that a tone as
// long as the engine's never fades out on a loudspeaker whose clock runs fast.
// The distance that counts is the least of the last few buffers': a loudspeaker that
// asks for several buffers at once must still find every write known, and steers by the
// last of them. In a silence the distance is put right: samples of the still drive fill
// a gap, or the timeline jumps ahead. A tone plays on, at a pace a fraction of a percent
// off the machine's while the distance is off. Returns the samples held at the start of
// `out`.
size_t SpeakerStream::steer(int64_t lag, float* out, size_t count) {
    recent_lags_[next_recent_] = lag;
    next_recent_ = (next_recent_ + 1) % recent_lags_.size();
    const int64_t least = *std::min_element(recent_lags_.begin(), recent_lags_.end());
    const int64_t target = clocks(target_lag_);
    int64_t moved = 0;
    size_t held = 0;
    // Holding the timeline would make a write that is already late later still.
    const pc::PortWrite* queued = sound_.first_queued();
    const bool none_late = queued == nullptr || pc::ns_to_pit_clocks(queued->time) >= sound_.next_sample_clock();
    if (sound_.quiet()) {
        if (least < target && none_late) {
            held = std::min(count, size_t((target - least) * SpeakerSound::sample_rate / int64_t(pc::pit_clock_hz)));
            sound_.hold(out, held);
            moved = int64_t(held) * int64_t(pc::pit_clock_hz) / SpeakerSound::sample_rate;
        } else if (least > target + clocks(lag_tolerance)) {
            moved = -int64_t(sound_.skip(uint64_t(least - target)));
        }
        for (int64_t& recent : recent_lags_) recent += moved;
    }
    const double off = double(least + moved - target) / double(pc::pit_clock_hz);
    const double error = off > dead_band_seconds ? off - dead_band_seconds
                         : off < -dead_band_seconds ? off + dead_band_seconds
                                                    : 0.0;
    // The sum never asks for more than the whole range, so it comes back at once.
    const double seconds = double(count) / SpeakerSound::sample_rate;
    const double sum_limit = rate_range / error_sum_gain;
    lag_error_sum_ = std::clamp(lag_error_sum_ + error * seconds, -sum_limit, sum_limit);
    const double change = std::clamp(error_gain * error + error_sum_gain * lag_error_sum_, -rate_range, rate_range);
    sound_.set_rate(1.0 + change);
    return held;
}

// A pause fades the sound out over a few milliseconds, and the return fades it in; the
// master gain moves to a new value at the same pace.
void SpeakerStream::apply_gain(float* out, size_t count, bool fading_out, double master_gain) {
    const double step = 1.0 / (double(fade_time) * SpeakerSound::sample_rate / 1e9);
    for (size_t i = 0; i < count; ++i) {
        gain_ = fading_out ? std::max(0.0, gain_ - step) : std::min(1.0, gain_ + step);
        master_gain_now_ = master_gain_now_ < master_gain ? std::min(master_gain, master_gain_now_ + step)
                                                          : std::max(master_gain, master_gain_now_ - step);
        out[i] = float(out[i] * gain_ * master_gain_now_);
    }
}

}  // namespace speaker
