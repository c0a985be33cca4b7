#include "system/speaker.h"

#include "pc/clock.h"
#include "pc/ports.h"
#include "system/program_globals.h"
#include "system/shutdown.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, sound_bits, 3);

// With sound off the OR adds nothing, so the speaker stays as it was while every
// caller's timing stays the same.
void speaker_on() {
    pc::out_port(pc::port_system_control, uint8_t(pc::in_port(pc::port_system_control) | sound_bits));
}

void speaker_off() {
    // The intro only cuts the speaker off from timer 2 and leaves the timer's gate running.
#if defined(PROGRAM_INTRO)
    constexpr uint8_t kept_bits = 0xFD;
#else
    constexpr uint8_t kept_bits = 0xFC;
#endif
    pc::out_port(pc::port_system_control, uint8_t(pc::in_port(pc::port_system_control) & kept_bits));
}

static const RestoreStepRegistration silence_on_exit{RestoreStep::speaker, speaker_off};

// Channel 2 stays in the square-wave mode the BIOS left it in, loading low byte then
// high byte; the mode register is never written.
void set_tone(uint16_t divisor) {
    pc::out_port(pc::port_pit_channel2, uint8_t(divisor));
    pc::out_port(pc::port_pit_channel2, uint8_t(divisor >> 8));
}

void beep(uint16_t divisor, uint16_t count, uint16_t on_time, uint16_t off_time) {
    set_tone(divisor);
    for (uint16_t i = 0; i < count; ++i) {
        speaker_on();
        spin_delay(on_time);
        speaker_off();
        spin_delay(off_time);
    }
}

void spin_delay(uint16_t count) { pc::cpu_work(pc::Work::delay_loop_pass, count); }

void long_delay(uint16_t count) {
    for (uint16_t i = 0; i < count; ++i) spin_delay(60000);
}

}  // namespace PROGRAM_NAMESPACE
