#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "pc/host_contract.h"

// What tests and benchmarks read of the machine to check it, beside the host contract:
// no host needs these to run the programs, and tests/boundary keeps hosts from them.
namespace pc {

// The PIT clocks of a timer tick (divisor 65536: 18.2065 Hz), and the tick count at
// which the BIOS day rolls over.
constexpr uint64_t pit_clocks_per_tick = 65'536;
constexpr uint32_t ticks_per_day = 0x1800B0;

// CGA video memory at B800:0000, as the display reads it.
constexpr size_t video_memory_size = 0x4000;
std::span<const uint8_t, video_memory_size> video_memory();
// The last values written to the CGA's two write-only registers.
uint8_t cga_mode_register();
uint8_t cga_colour_register();

// The keys in the BIOS's buffer.
size_t keys_waiting();

// The speaker's state as the ports left it.
SpeakerState speaker_state();

}  // namespace pc
