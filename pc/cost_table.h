#pragma once
#include <cstdint>

#include "pc/host_contract.h"

namespace pc {

// What each facility of the machine costs in virtual time. The programs' own
// arithmetic is free; everything they ask of the machine is charged from here.
struct CostProfile {
    const char* name;
    Nanoseconds delay_loop_pass;   // one pass of an empty counted loop
    Nanoseconds waste_unit;        // one unit of the speed governor's useless work
    Nanoseconds memory_byte;       // a byte of ordinary memory copied, filled, read or written
    Nanoseconds video_byte;        // a byte of CGA video memory (the card adds wait states)
    Nanoseconds port_access;       // one IN or OUT on the ISA bus
    Nanoseconds bios_call;         // entering and leaving a BIOS service
    Nanoseconds dos_call;          // entering and leaving a DOS service: a file read from DOS's buffers, a vector
    Nanoseconds console_call;      // a DOS console service (06h, 0Ch): the keyboard's pace
    Nanoseconds timer_interrupt;   // the BIOS's own work on every timer tick
};

// The machine the programs were paced for: the speed governor stays off.
const CostProfile& standard_profile();
// A much faster processor on the same bus: the speed governor turns itself on.
const CostProfile& fast_profile();
// The profile of the machine as powered on.
const CostProfile& cost_profile();
// What DOS service `function` (AH) costs on entering and leaving.
Nanoseconds dos_service_cost(const CostProfile& profile, uint8_t function);

}  // namespace pc
