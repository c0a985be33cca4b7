#include "pc/software_interrupt.h"

#include "pc/bios_video.h"
#include "pc/dos_services.h"
#include "pc/machine.h"

namespace pc {

uint16_t system_interrupt(uint8_t n, const RegisterSet& in, RegisterSet& out) {
    RegisterSet regs = in;
    uint16_t flags = interrupts_enabled() ? interrupt_flag : 0;
    switch (n) {
        case 0x10:
            spend(cost_profile().bios_call);
            bios_video_service(regs);
            break;
        case 0x21:
            spend(dos_service_cost(cost_profile(), high_byte(regs.ax)));
            flags = dos_service(regs, flags);
            break;
        default: break;
    }
    out = regs;
    yield_to_host();
    return flags;
}

}  // namespace pc
