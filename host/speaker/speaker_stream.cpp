#include "host/speaker/speaker_stream.h"

#include <algorithm>

#include "pc/host_contract.h"

namespace speaker {

namespace {

int64_t clocks(Nanoseconds ns) { return int64_t(pc::ns_to_pit_clocks(ns)); }

}  // namespace

SpeakerStream::SpeakerStream(double volume) : sound_(volume) {}

void SpeakerStream::add(const std::vector<pc::PortWrite>& writes, Nanoseconds now) {
    std::lock_guard lock(mutex_);
    incoming_.insert(incoming_.end(), writes.begin(), writes.end());
    known_until_ = std::max(known_until_, now);
}

void SpeakerStream::pause(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

Nanoseconds SpeakerStream::last_lag() const {
    std::lock_guard lock(mutex_);
    return last_lag_;
}

void SpeakerStream::fill(float* out, size_t count) {
    Nanoseconds known;
    bool paused;
    {
        std::lock_guard lock(mutex_);
        taken_.swap(incoming_);
        known = known_until_;
        paused = paused_;
    }
    for (const pc::PortWrite& w : taken_) sound_.port_write(w.time, w.port, w.value);
    taken_.clear();

    const int64_t known_clock = clocks(known);
    if (!started_) {
        // The first samples start the target distance behind the machine.
        if (known < target_lag) {
            std::fill(out, out + count, 0.0f);
            return;
        }
        sound_.skip(uint64_t(known_clock - clocks(target_lag)));
        started_ = true;
    }
    const int64_t lag = known_clock - int64_t(sound_.next_sample_clock());
    {
        std::lock_guard lock(mutex_);
        last_lag_ = lag > 0 ? pc::pit_clocks_to_ns(uint64_t(lag)) : 0;
    }
    const bool fading_out = paused || lag < -clocks(stall_limit);
    if (fading_out && gain_ == 0.0) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // In a silence the distance is put back to the target: samples of the still drive
    // fill a gap, or the timeline jumps ahead. A tone always plays on at its own pace.
    size_t held = 0;
    if (!fading_out && sound_.quiet()) {
        const int64_t target = clocks(target_lag);
        if (lag < target) {
            held = std::min(count, size_t((target - lag) * SpeakerSound::sample_rate / int64_t(pc::pit_clock_hz)));
            sound_.hold(out, held);
        } else if (lag > target + clocks(lag_tolerance)) {
            sound_.skip(uint64_t(lag - target));
        }
    }
    sound_.render(out + held, count - held);
    apply_gain(out, count, fading_out);
}

// A pause fades the sound out over a few milliseconds, and the return fades it in.
void SpeakerStream::apply_gain(float* out, size_t count, bool fading_out) {
    const double step = 1.0 / (double(fade_time) * SpeakerSound::sample_rate / 1e9);
    for (size_t i = 0; i < count; ++i) {
        gain_ = fading_out ? std::max(0.0, gain_ - step) : std::min(1.0, gain_ + step);
        out[i] = float(out[i] * gain_);
    }
}

}  // namespace speaker
