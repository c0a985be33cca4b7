#pragma once
#include <cstdint>

namespace pc {

// The registers a BIOS or DOS request reads and writes.
struct RegisterSet {
    uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
};

constexpr uint16_t carry_flag = 0x0001;
constexpr uint16_t zero_flag = 0x0040;
constexpr uint16_t interrupt_flag = 0x0200;

constexpr uint8_t high_byte(uint16_t w) { return uint8_t(w >> 8); }
constexpr uint8_t low_byte(uint16_t w) { return uint8_t(w); }
constexpr uint16_t make_word(uint8_t high, uint8_t low) { return uint16_t(high << 8 | low); }

// Issues software interrupt n (10h: BIOS video, 21h: DOS) with the registers of in,
// stores the registers as the service left them into out (which may be in itself) and
// returns the flags word.
uint16_t system_interrupt(uint8_t n, const RegisterSet& in, RegisterSet& out);

}  // namespace pc
