#include "host/speaker/speaker_sound.h"

#include <algorithm>
#include <cmath>

#include "pc/host_contract.h"

namespace speaker {

namespace {

constexpr int64_t units_per_clock = SpeakerSound::sample_rate;
constexpr size_t chunk = 1024;

}  // namespace

SpeakerSound::SpeakerSound(double volume, Voice voice)
    : pc_filter_(sample_rate, volume, pc_voice), soft_filter_(sample_rate, volume, soft_voice), voice_(voice) {}

// The drive through both voices, the one chosen into `out`.
void SpeakerSound::voice(float* out, size_t count) {
    unheard_.resize(count);
    const bool soft = voice_ == Voice::soft;
    pc_filter_.run(drive_.data(), soft ? unheard_.data() : out, count);
    soft_filter_.run(drive_.data(), soft ? out : unheard_.data(), count);
}

void SpeakerSound::port_write(Nanoseconds time, uint16_t port, uint8_t value) {
    if (!pc::TimerChannel2::decodes(port)) return;
    queued_.push_back({time, port, value, {}});
}

uint64_t SpeakerSound::clock_at_sample(uint64_t sample) const {
    const int64_t units = origin_ + int64_t(sample) * units_per_sample_;
    return units <= 0 ? 0 : uint64_t(units / units_per_clock);
}

uint64_t SpeakerSound::next_sample_clock() const { return clock_at_sample(steps_.next_sample()); }

// A step reaches half_width samples before its time, so the writes are needed that far
// beyond the samples asked for.
uint64_t SpeakerSound::clock_needed(size_t count) const {
    return clock_at_sample(steps_.next_sample() + count + BandLimitedSteps::half_width);
}

void SpeakerSound::place(const std::vector<pc::TimerChannel2::Edge>& edges) {
    for (const pc::TimerChannel2::Edge& edge : edges) {
        const int64_t units = int64_t(edge.clock) * units_per_clock - origin_;
        uint64_t sample = 0;
        int phase = 0;
        if (units > 0) {
            sample = uint64_t(units / units_per_sample_);
            const int64_t rest = units % units_per_sample_;
            phase = int((rest * BandLimitedSteps::phases + units_per_sample_ / 2) / units_per_sample_);
            if (phase == BandLimitedSteps::phases) {
                ++sample;
                phase = 0;
            }
        }
        steps_.add_step(sample, phase, edge.high ? 1.0 : -1.0);
    }
}

void SpeakerSound::render(float* out, size_t count) {
    while (count > 0) {
        const size_t n = std::min(count, chunk);
        const uint64_t limit = clock_needed(n);
        edges_.clear();
        while (!queued_.empty() && pc::ns_to_pit_clocks(queued_.front().time) <= limit) {
            const pc::PortWrite& w = queued_.front();
            timer_.write(pc::ns_to_pit_clocks(w.time), w.port, w.value, edges_);
            queued_.pop_front();
        }
        timer_.run_until(limit, edges_);
        place(edges_);
        drive_.resize(n);
        steps_.read(drive_.data(), n);
        voice(out, n);
        out += n;
        count -= n;
    }
}

bool SpeakerSound::quiet() const { return timer_.steady() && steps_.settled(); }

void SpeakerSound::hold(float* out, size_t count) {
    origin_ -= int64_t(count) * units_per_sample_;
    drive_.resize(count);
    steps_.read(drive_.data(), count);
    voice(out, count);
}

uint64_t SpeakerSound::skip(uint64_t clocks) {
    if (!queued_.empty()) {
        const uint64_t next_write = pc::ns_to_pit_clocks(queued_.front().time);
        const uint64_t now = next_sample_clock();
        clocks = std::min(clocks, next_write > now ? next_write - now : 0);
    }
    origin_ += int64_t(clocks) * units_per_clock;
    return clocks;
}

void SpeakerSound::start_at(uint64_t clock) {
    const int64_t units = int64_t(clock) * units_per_clock;
    origin_ = (units + units_per_sample_ / 2) / units_per_sample_ * units_per_sample_;
}

void SpeakerSound::set_rate(double rate) {
    const int64_t next = int64_t(steps_.next_sample());
    const int64_t units_at_next = origin_ + next * units_per_sample_;
    units_per_sample_ = std::llround(double(pc::pit_clock_hz) * rate);
    origin_ = units_at_next - next * units_per_sample_;
}

std::vector<float> render_port_writes(const std::vector<pc::PortWrite>& writes, size_t samples, double volume, Voice voice) {
    SpeakerSound sound(volume, voice);
    for (const pc::PortWrite& w : writes) sound.port_write(w.time, w.port, w.value);
    std::vector<float> out(samples);
    sound.render(out.data(), samples);
    return out;
}

}  // namespace speaker
