#pragma once
#include <cstdint>

#include "pc/far_pointer.h"

// What programs ask of the processor and its interrupts.
namespace pc {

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
