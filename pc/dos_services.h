#pragma once
#include <cstddef>
#include <cstdint>

#include "pc/software_interrupt.h"

namespace pc {

// Interrupt 21h (internal to pc/). Returns the flags word.
uint16_t dos_service(RegisterSet& regs, uint16_t flags);

// Files the programs hold open through DOS, for tests.
size_t open_file_count();

}  // namespace pc
