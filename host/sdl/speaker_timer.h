#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// PIT channel 2 in square-wave mode and bits 0 and 1 of port 61h, as the speaker cone
// follows them: timed port writes in, the whole PIT clocks at which the cone moves out.
namespace sdl_host {

class SpeakerTimer {
public:
    // A change of the speaker's drive: high when the timer's output and the data bit
    // are both 1.
    struct Transition {
        uint64_t clock;
        bool high;
    };

    // Runs the timer to `clock`, then applies a write to port 42h, 43h or 61h there.
    // A write dated before the timer's position takes effect at the position.
    void write(uint64_t clock, uint16_t port, uint8_t value, std::vector<Transition>& out);
    // Runs the timer to `clock`, appending the transitions on the way.
    void run_until(uint64_t clock, std::vector<Transition>& out);

    uint64_t position() const { return position_; }
    bool high() const { return data_ && output_; }
    // True while the drive cannot change until the next port write.
    bool steady() const { return !data_ || !toggling(); }

private:
    bool toggling() const;
    uint64_t half_cycle() const;
    void restart();
    void set_output(bool output, std::vector<Transition>& out);
    void report_change(bool was_high, std::vector<Transition>& out) const;

    uint64_t position_ = 0;
    bool gate_ = false;
    bool data_ = false;
    bool output_ = true;           // high whenever the timer does not count
    bool awaiting_count_ = false;  // a mode word was written, the count has not been
    bool expect_high_byte_ = false;
    uint8_t low_byte_ = 0;
    uint32_t divisor_ = 65536;
    std::optional<uint32_t> next_divisor_;  // loaded at the end of the current half-cycle
    uint64_t next_edge_ = 0;
};

}  // namespace sdl_host
