#pragma once
#include <cstdint>

#include "pc/software_interrupt.h"

namespace pc {

// Interrupt 21h (internal to pc/). Returns the flags word.
uint16_t dos_service(RegisterSet& regs, uint16_t flags);

}  // namespace pc
