#pragma once
#include "pc/software_interrupt.h"

namespace pc {

// Interrupt 10h as a CGA's BIOS answers it (internal to pc/).
void bios_video_service(RegisterSet& regs);

}  // namespace pc
