#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "host/speaker/band_limited_steps.h"
#include "host/speaker/speaker_filter.h"
#include "pc/host_contract.h"

// The PC speaker as it is heard: the machine's port writes in, through the machine's own
// model of timer channel 2, 48 kHz samples out. Plain C++ for every host, and for tests
// that render a log of port writes to a buffer.
namespace speaker {

using pc::Nanoseconds;

class SpeakerSound {
public:
    static constexpr int sample_rate = 48'000;
    // The drive swings between 0 and 1, and the voice's ringing takes a game's loudest
    // sample to about 1.6. At the first volume step this puts the game's tunes near
    // -16 LUFS, as loud as other programs play, with the peaks 7 dB under full scale
    // there and 1 dB under it at the top step (bench/game_sound).
    static constexpr double default_volume = 0.55;
    // The soft voice first: most players hear the game through a laptop, a tablet or
    // headphones, where it keeps the intro as loud as the game and the low beeps heard.
    static constexpr Voice default_voice = Voice::soft;

    explicit SpeakerSound(double volume = default_volume, Voice voice = default_voice);

    // Queues a write to 42h, 43h or 61h made at a virtual time; writes come in time order.
    void port_write(Nanoseconds time, uint16_t port, uint8_t value);
    // The next samples, from the virtual time `next_sample_clock()` on. Needs the writes
    // up to `clock_needed(count)`; later ones take effect when they come.
    void render(float* out, size_t count);
    // While quiet: samples of the still drive that leave the virtual timeline where it
    // is, or a jump of the timeline forward without sound. Both keep the sound in step
    // with a clock that runs a little faster or slower than the loudspeaker's.
    void hold(float* out, size_t count);
    uint64_t skip(uint64_t clocks);  // returns the clocks skipped: never past a queued write
    // Before the first sample: the sound starts at the whole sample nearest this virtual
    // time; writes queued for earlier take effect there.
    void start_at(uint64_t clock);
    bool quiet() const;
    // From the next sample on, plays the virtual timeline at `rate` times its own pace,
    // for a loudspeaker whose clock runs a little slow or fast; a tone's pitch moves by
    // the same fraction.
    void set_rate(double rate);
    // From the next sample on, the loudspeaker's voice is this one.
    void set_voice(Voice voice) { voice_ = voice; }

    // Virtual time in PIT clocks.
    uint64_t next_sample_clock() const;
    uint64_t clock_needed(size_t count) const;
    // The earliest queued write not yet heard, or none.
    const pc::PortWrite* first_queued() const { return queued_.empty() ? nullptr : &queued_.front(); }

private:
    void place(const std::vector<pc::TimerChannel2::Edge>& edges);
    void voice(float* out, size_t count);
    uint64_t clock_at_sample(uint64_t sample) const;

    pc::TimerChannel2 timer_;
    BandLimitedSteps steps_;
    // Both voices run all the time, so that a change of voice goes on from where the
    // other voice stands, without the jump of a filter starting from rest.
    SpeakerFilter pc_filter_, soft_filter_;
    std::vector<float> unheard_;
    Voice voice_;
    std::deque<pc::PortWrite> queued_;
    std::vector<pc::TimerChannel2::Edge> edges_;
    std::vector<double> drive_;
    // Virtual time at sample 0, in units of 1 / (1,193,182 x 48,000) s: a PIT clock is
    // 48,000 units and a sample at the timeline's own pace 1,193,182, so both are exact.
    int64_t origin_ = 0;
    int64_t units_per_sample_ = int64_t(pc::pit_clock_hz);
};

// Renders a whole log of port writes from virtual time 0 for `samples` samples.
std::vector<float> render_port_writes(const std::vector<pc::PortWrite>& writes, size_t samples,
                                      double volume = SpeakerSound::default_volume,
                                      Voice voice = SpeakerSound::default_voice);

}  // namespace speaker
