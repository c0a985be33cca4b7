#pragma once
#include <cstdint>

#include "pc/cost_table.h"
#include "pc/far_pointer.h"

namespace pc {

// The PIT's input clock and the timer tick it gives with divisor 65536 (18.2065 Hz).
constexpr uint64_t pit_clock_hz = 1'193'182;
constexpr uint64_t pit_clocks_per_tick = 65'536;
// The tick count at which the BIOS day rolls over.
constexpr uint32_t ticks_per_day = 0x1800B0;

Nanoseconds virtual_now();
Nanoseconds pit_clocks_to_ns(uint64_t clocks);
uint64_t ns_to_pit_clocks(Nanoseconds ns);

// CLI and STI. A tick that falls while interrupts are disabled waits until they are
// enabled again.
void disable_interrupts();
void enable_interrupts();
bool interrupts_enabled();

// Processor work that only takes time: the passes of a counted delay loop, and the
// speed governor's units of useless work.
enum class Work { delay_loop_pass, waste_unit };
void cpu_work(Work kind, uint32_t count);

// Gives a routine of the program a code address, so that an interrupt vector can point
// at it and be saved and restored as a plain far pointer.
FarPtr code_address(void (*routine)());

}  // namespace pc
