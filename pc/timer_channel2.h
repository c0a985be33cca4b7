#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// Channel 2 of the 8253 timer in mode 3 (square wave) and the two bits of port 61h
// that drive the speaker with it: GATE (bit 0) lets the channel count, and the data bit
// (bit 1) lets its OUT reach the speaker. Fed with the writes to ports 42h, 43h and 61h
// at whole PIT clocks; gives the state the ports leave and the speaker's edges.
namespace pc {

// The speaker's state as the ports left it.
struct SpeakerState {
    bool gate;          // port 61h bit 0: timer 2 counts
    bool data;          // port 61h bit 1: the speaker follows timer 2
    uint16_t divisor;   // the count loaded into timer 2 (0 means 65536)
};

class TimerChannel2 {
public:
    // A change of the speaker's drive, high while OUT and the data bit are both 1.
    struct Edge {
        uint64_t clock;
        bool high;
    };

    // Whether a write to this port reaches the channel or its two bits of port 61h.
    static bool decodes(uint16_t port);

    // Runs the channel to `clock`, then applies a write to port 42h, 43h or 61h there.
    // A write dated before the channel's position takes effect at the position.
    void write(uint64_t clock, uint16_t port, uint8_t value, std::vector<Edge>& edges);
    // Applies a write to any port (those it does not decode change nothing) at the
    // channel's position, without running it or reporting edges: for a reader that wants
    // only the state the ports leave.
    void write(uint16_t port, uint8_t value) { apply(port, value, nullptr); }
    // Runs the channel to `clock`, appending the edges on the way.
    void run_until(uint64_t clock, std::vector<Edge>& edges);

    SpeakerState state() const { return {gate_, speaker_data_, count_register_}; }
    bool drive_high() const { return speaker_data_ && out_; }
    // True while the drive cannot change until the next write.
    bool steady() const { return !speaker_data_ || !toggling(); }

private:
    void apply(uint16_t port, uint8_t value, std::vector<Edge>* edges);
    bool toggling() const;
    uint64_t half_cycle() const;
    void restart();
    void take_waiting_count();
    void set_out(bool out, std::vector<Edge>& edges);
    void report_change(bool was_high, std::vector<Edge>& edges) const;

    uint64_t position_ = 0;
    bool gate_ = false;
    bool speaker_data_ = false;
    bool out_ = true;                   // OUT is high whenever the channel does not count
    bool awaiting_count_ = false;        // a control word came, its count has not
    bool high_byte_next_ = false;        // the count's low byte came, the high byte is next
    uint8_t low_byte_ = 0;
    uint16_t count_register_ = 0;        // the count as written (0 means 65536)
    bool count_waiting_ = false;         // a count the counting element has not yet taken
    uint32_t counting_element_ = 65536;  // the count each half-cycle counts down from
    uint64_t half_cycle_end_ = 0;        // the clock at which OUT next changes
};

}  // namespace pc
