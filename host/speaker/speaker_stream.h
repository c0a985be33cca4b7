#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "host/speaker/pace.h"
#include "host/speaker/speaker_sound.h"

// Carries the speaker's port writes from the machine's thread to the audio callback's,
// and keeps the sound a steady distance behind the machine's clock: far enough that
// every write is known before its samples are made, near enough to feel immediate. A
// loudspeaker whose clock runs a little fast or slow is followed by playing the sound a
// fraction of a percent faster or slower, steered by the distance; a silence puts the
// distance right at once.
namespace speaker {

class SpeakerStream {
public:
    // The distance kept, unless two of the loudspeaker's buffers need more.
    static constexpr Nanoseconds least_target_lag = 25'000'000;
    // Later than the target by more than this, the sound catches up in its next silence.
    static constexpr Nanoseconds lag_tolerance = 15'000'000;
    // The most the sound's pace moves from the machine's: 0.5%, under 9 cents.
    static constexpr double rate_range = 0.005;
    // A machine whose clock has not moved on while the loudspeaker played this long, and
    // whose last write is this far behind the sound, is stalled: the sound fades out
    // instead of holding a tone. A loudspeaker faster than
    // the steering can follow instead runs ahead of the machine and plays each write as
    // it comes.
    static constexpr Nanoseconds stall_limit = 60'000'000;
    static constexpr Nanoseconds fade_time = 5'000'000;

    explicit SpeakerStream(double volume = SpeakerSound::default_volume);

    // The loudspeaker asks for this many samples at a time: the distance kept is at
    // least two such buffers. Set before the first samples.
    void set_device_buffer(size_t samples);
    // Or the distance itself, for a loudspeaker whose thread never finds the machine's
    // writes behind real time: one of its buffers and a margin.
    void set_target_lag(Nanoseconds lag) { target_lag_ = lag; }
    Nanoseconds target_lag() const { return target_lag_; }

    using Clock = std::chrono::steady_clock;
    // Machine thread: the writes since the last call, and the virtual time now.
    void add(const std::vector<pc::PortWrite>& writes, Nanoseconds now);
    // The same from a machine that ran ahead of what it shows: at real time `at` it shows
    // virtual time `shown`. The distance is then kept behind what it shows, which moves on
    // with real time, not behind how far it ran, which moves in jumps at its turns.
    void add(const std::vector<pc::PortWrite>& writes, Nanoseconds now, Nanoseconds shown, Clock::time_point at);
    // Machine thread: from virtual time `now` on, the machine runs at this pace against
    // real time (slower for a slow motion). The sound stretches every speaker state by
    // it, and each tone keeps its pitch. The writes made before `now` are added first.
    void set_pace(Pace pace, Nanoseconds now);
    // Machine thread: a paused clock fades the sound out; it fades in again on resume.
    void pause(bool paused);
    // Machine thread: the machine's clock ran on while the sound was paused (as in
    // fast-forward): the sound starts again the distance behind the clock, playing what
    // the ports left playing, instead of playing the time it missed.
    void catch_up();
    // Whether the audio thread has made the last samples of a pause's fade: from here on
    // the loudspeaker gets silence, and the device may close without a click.
    bool faded_out() const;
    // Any thread: the factor on every sample from now on, reached within a few
    // milliseconds so that a change never clicks.
    void set_master_gain(double gain);
    // Any thread: the loudspeaker's voice from now on, faded in without a click.
    void set_voice(Voice voice);

    // Audio thread: the next samples for the loudspeaker, asked for at real time `at`.
    void fill(float* out, size_t count, Clock::time_point at = Clock::now());

    // The distance of the last sample made behind the machine's clock (behind what it
    // shows, where it runs ahead), for measurement.
    Nanoseconds last_lag() const;

    // How often the sound faded out while the machine was not paused, for measurement.
    uint64_t mutes() const;

private:
    void apply_gain(float* out, size_t count, bool fading_out, double master_gain);
    size_t steer(int64_t lag, float* out, size_t count);
    void take(const pc::PortWrite& write);
    void start(Nanoseconds known);
    Nanoseconds sound_time(Nanoseconds virtual_time) const;

    mutable std::mutex mutex_;
    std::vector<pc::PortWrite> incoming_;
    Nanoseconds known_until_ = 0;
    // What the machine shows at a real time, in the sound's time, where it runs ahead.
    std::optional<std::pair<Nanoseconds, Clock::time_point>> shown_;
    bool paused_ = false;
    bool catching_up_ = false;
    bool faded_out_ = false;
    double master_gain_ = 1.0;
    Voice voice_ = SpeakerSound::default_voice;
    Nanoseconds last_lag_ = 0;
    // The sound's own timeline is the machine's stretched by the pace since the anchor.
    Pace pace_;
    Nanoseconds virtual_anchor_ = 0, sound_anchor_ = 0;

    // Audio thread only.
    std::vector<pc::PortWrite> taken_;
    double volume_;
    SpeakerSound sound_;
    // What the ports left playing, to start a new sound from.
    std::vector<pc::PortWrite> timer_setting_;
    std::optional<pc::PortWrite> gate_;
    Nanoseconds target_lag_ = least_target_lag;
    bool started_ = false;
    double gain_ = 1.0;
    double master_gain_now_ = 1.0;
    // The distances at the last fills, and the sum over time of the error, which holds
    // what the loudspeaker's clock is off by.
    std::array<int64_t, 16> recent_lags_{};
    size_t next_recent_ = 0;
    double lag_error_sum_ = 0;
    Nanoseconds last_known_ = 0;
    size_t unmoved_samples_ = 0;
    bool muting_ = false;
    uint64_t mutes_ = 0;
};

}  // namespace speaker
