#include "pc/timer_channel2.h"

#include <algorithm>

#include "pc/port_numbers.h"

namespace pc {

namespace {

// Deliberate change: a count below 40 (a tone above 29.8 kHz, which nobody hears and the
// band-limited steps would remove) holds OUT high instead of toggling, so that a stray
// tiny count cannot flood a renderer with a million edges a second.
constexpr uint32_t fastest_toggled_count = 40;

}  // namespace

bool TimerChannel2::decodes(uint16_t port) {
    return port == port_pit_channel2 || port == port_pit_control || port == port_system_control;
}

bool TimerChannel2::toggling() const { return gate_ && !awaiting_count_ && counting_element_ >= fastest_toggled_count; }

// An odd count gives a high half one clock longer than the low half.
uint64_t TimerChannel2::half_cycle() const { return out_ ? (counting_element_ + 1) / 2 : counting_element_ / 2; }

void TimerChannel2::take_waiting_count() {
    if (!count_waiting_) return;
    counting_element_ = count_register_ == 0 ? 65536 : count_register_;
    count_waiting_ = false;
}

void TimerChannel2::set_out(bool out, std::vector<Edge>& edges) {
    const bool was_high = drive_high();
    out_ = out;
    report_change(was_high, edges);
}

void TimerChannel2::report_change(bool was_high, std::vector<Edge>& edges) const {
    if (drive_high() != was_high) edges.push_back({position_, drive_high()});
}

// The count starts again from the count register with OUT high.
void TimerChannel2::restart() {
    take_waiting_count();
    out_ = true;
    half_cycle_end_ = position_ + half_cycle();
}

void TimerChannel2::run_until(uint64_t clock, std::vector<Edge>& edges) {
    while (toggling() && half_cycle_end_ <= clock) {
        position_ = half_cycle_end_;
        take_waiting_count();
        if (!toggling()) {
            set_out(true, edges);
            break;
        }
        set_out(!out_, edges);
        half_cycle_end_ += half_cycle();
    }
    position_ = std::max(position_, clock);
}

void TimerChannel2::write(uint64_t clock, uint16_t port, uint8_t value, std::vector<Edge>& edges) {
    run_until(clock, edges);
    apply(port, value, &edges);
}

void TimerChannel2::apply(uint16_t port, uint8_t value, std::vector<Edge>* edges) {
    const bool was_high = drive_high();
    switch (port) {
        case port_system_control: {
            const bool gate = (value & 1) != 0;
            speaker_data_ = (value & 2) != 0;
            if (gate_ && !gate) out_ = true;  // a falling GATE forces OUT high
            const bool rising = !gate_ && gate;
            gate_ = gate;
            if (rising) restart();
            break;
        }
        case port_pit_control:
            if ((value >> 6) != 2) break;
            high_byte_next_ = false;
            // A control word (not a latch command) holds OUT high until its count comes.
            if (((value >> 4) & 3) != 0) {
                awaiting_count_ = true;
                out_ = true;
            }
            break;
        case port_pit_channel2:
            if (!high_byte_next_) {
                low_byte_ = value;
                high_byte_next_ = true;
                break;
            }
            high_byte_next_ = false;
            count_register_ = uint16_t(value << 8 | low_byte_);
            count_waiting_ = true;
            // While the channel toggles, the new count waits for the end of the half-cycle;
            // after a control word, or held still, it takes effect at once.
            if (toggling()) break;
            awaiting_count_ = false;
            if (gate_) {
                restart();
            } else {
                take_waiting_count();
            }
            break;
        default: break;
    }
    if (edges != nullptr) report_change(was_high, *edges);
}

}  // namespace pc
