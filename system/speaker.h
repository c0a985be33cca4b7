#pragma once
#include <cstdint>

#include "system/program_build.h"

// The PC speaker, and the counted busy loops that pace everything.
namespace PROGRAM_NAMESPACE {

// 3 with sound on, 0 with it off: the bits speaker_on sets in port 61h.
extern uint16_t sound_bits;

void speaker_on();
void speaker_off();
void set_tone(uint16_t divisor);
void beep(uint16_t divisor, uint16_t count, uint16_t on_time, uint16_t off_time);
void spin_delay(uint16_t count);
void long_delay(uint16_t count);

}  // namespace PROGRAM_NAMESPACE
