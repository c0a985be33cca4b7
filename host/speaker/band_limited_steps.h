#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Turns steps of the speaker's drive, each at an exact time between two samples, into
// samples without aliasing: every step is a windowed-sinc step (2.7 ms, cut off at
// 14 kHz) centred on its time, added on top of the plain level.
namespace speaker {

class BandLimitedSteps {
public:
    static constexpr int half_width = 64;  // samples on each side of a step
    static constexpr int phases = 256;     // sub-sample positions a step is placed at

    BandLimitedSteps();

    // Adds a step of `height` at sample position `sample` + `phase` / phases. Samples
    // already read cannot change: a step is moved to the earliest position that leaves
    // them alone (`earliest_step()`).
    void add_step(uint64_t sample, int phase, double height);
    uint64_t earliest_step() const { return next_ + half_width; }
    // Reads the next samples, in order.
    void read(double* out, size_t count);
    uint64_t next_sample() const { return next_; }
    // True when no step reaches beyond the samples read.
    bool settled() const { return next_ >= last_touched_; }
    double level() const { return level_; }

private:
    static constexpr size_t ring_size = 1 << 14;
    std::vector<double> residue_ = std::vector<double>(ring_size);  // band-limited minus plain
    std::vector<double> jumps_ = std::vector<double>(ring_size);    // the plain level's steps
    uint64_t next_ = 0;
    uint64_t last_touched_ = 0;
    double level_ = 0;
};

}  // namespace speaker
