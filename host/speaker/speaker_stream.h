#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "host/speaker/speaker_sound.h"

// Carries the speaker's port writes from the machine's thread to the audio callback's,
// and keeps the sound a steady distance behind the machine's clock: far enough that
// every write is known before its samples are made, near enough to feel immediate.
namespace speaker {

class SpeakerStream {
public:
    static constexpr Nanoseconds target_lag = 25'000'000;
    // Later than the target by more than this, the sound catches up in its next silence.
    static constexpr Nanoseconds lag_tolerance = 15'000'000;
    // A machine that has not moved on for this long past its last word is stalled: the
    // sound fades out instead of holding a tone.
    static constexpr Nanoseconds stall_limit = 60'000'000;
    static constexpr Nanoseconds fade_time = 5'000'000;

    explicit SpeakerStream(double volume = SpeakerSound::default_volume);

    // Machine thread: the writes since the last call, and the virtual time now.
    void add(const std::vector<pc::PortWrite>& writes, Nanoseconds now);
    // Machine thread: a paused clock fades the sound out; it fades in again on resume.
    void pause(bool paused);

    // Audio thread: the next samples for the loudspeaker.
    void fill(float* out, size_t count);

    // The distance of the last sample made behind the machine's clock, for measurement.
    Nanoseconds last_lag() const;

private:
    void apply_gain(float* out, size_t count, bool fading_out);

    mutable std::mutex mutex_;
    std::vector<pc::PortWrite> incoming_;
    Nanoseconds known_until_ = 0;
    bool paused_ = false;
    Nanoseconds last_lag_ = 0;

    // Audio thread only.
    std::vector<pc::PortWrite> taken_;
    SpeakerSound sound_;
    bool started_ = false;
    double gain_ = 1.0;
};

}  // namespace speaker
