#include "host/sdl/speaker_timer.h"

#include <algorithm>

#include "pc/host_contract.h"

namespace sdl_host {

namespace {

// Deviation: a divisor below 40 (a tone above 29.8 kHz, which nobody hears and the
// band-limited steps would remove) holds the output high instead of toggling, so that
// a stray tiny divisor cannot flood the renderer with a million steps a second.
constexpr uint32_t fastest_toggled_divisor = 40;

}  // namespace

bool SpeakerTimer::toggling() const { return gate_ && !awaiting_count_ && divisor_ >= fastest_toggled_divisor; }

// An odd divisor gives a high half one clock longer than the low half.
uint64_t SpeakerTimer::half_cycle() const { return output_ ? (divisor_ + 1) / 2 : divisor_ / 2; }

void SpeakerTimer::set_output(bool output, std::vector<Transition>& out) {
    const bool was_high = high();
    output_ = output;
    report_change(was_high, out);
}

void SpeakerTimer::report_change(bool was_high, std::vector<Transition>& out) const {
    if (high() != was_high) out.push_back({position_, high()});
}

// The count starts again from the full divisor with the output high.
void SpeakerTimer::restart() {
    if (next_divisor_) divisor_ = *next_divisor_;
    next_divisor_.reset();
    output_ = true;
    next_edge_ = position_ + half_cycle();
}

void SpeakerTimer::run_until(uint64_t clock, std::vector<Transition>& out) {
    while (toggling() && next_edge_ <= clock) {
        position_ = next_edge_;
        if (next_divisor_) {
            divisor_ = *next_divisor_;
            next_divisor_.reset();
        }
        if (!toggling()) {
            set_output(true, out);
            break;
        }
        set_output(!output_, out);
        next_edge_ += half_cycle();
    }
    position_ = std::max(position_, clock);
}

void SpeakerTimer::write(uint64_t clock, uint16_t port, uint8_t value, std::vector<Transition>& out) {
    run_until(clock, out);
    const bool was_high = high();
    switch (port) {
        case pc::port_system_control: {
            const bool gate = (value & 1) != 0;
            data_ = (value & 2) != 0;
            if (gate_ && !gate) output_ = true;  // a falling gate forces the output high
            const bool rising = !gate_ && gate;
            gate_ = gate;
            if (rising) restart();
            break;
        }
        case pc::port_pit_control:
            if ((value >> 6) != 2) break;
            expect_high_byte_ = false;
            // A mode word (not a latch command) holds the output high until the count comes.
            if (((value >> 4) & 3) != 0) {
                awaiting_count_ = true;
                output_ = true;
            }
            break;
        case pc::port_pit_channel2: {
            if (!expect_high_byte_) {
                low_byte_ = value;
                expect_high_byte_ = true;
                break;
            }
            expect_high_byte_ = false;
            const uint32_t divisor = uint32_t(value) << 8 | low_byte_;
            next_divisor_ = divisor == 0 ? 65536 : divisor;
            // While the timer toggles, the new count waits for the end of the half-cycle;
            // after a mode word, or held still, it takes effect at once.
            if (toggling()) break;
            awaiting_count_ = false;
            if (gate_) {
                restart();
            } else {
                divisor_ = *next_divisor_;
                next_divisor_.reset();
            }
            break;
        }
        default: break;
    }
    report_change(was_high, out);
}

}  // namespace sdl_host
