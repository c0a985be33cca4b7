#include "pc/cost_table.h"

namespace pc {

// Chosen so that, on the standard profile:
// - long_delay(1), 60000 loop passes, lasts 1/3 s;
// - the flight loop, about 8,000 bytes moved in memory and 7,840 bytes put on the
//   screen per frame plus one DOS call and a few port accesses, runs near 20 frames/s;
// - the entry field's loop (one tune step and one console call) steps a tune about every
//   4 ms, so the opening tune's length-75 notes last about a third of a second;
// - Deliberate change: the file, vector and memory services cost what they would with a
//   fast hard disk and DOS's buffers, not a console read's time: a game's 1,600 file
//   calls load it in about half a second, and the airport picture's 200 rows stream onto
//   the screen in under a tenth of a second;
// - the speed measurement makes about 95,000 units in 91 ticks, below the 131,072
//   that would turn the governor on;
// - a game-port read takes 2 us, so the axis count is about 12 at one end of the
//   stick, 287 centred and 562 at the other end (the thresholds are 20 and 500).
const CostProfile& standard_profile() {
    static const CostProfile profile{
        .name = "standard",
        .delay_loop_pass = 5'555,
        .waste_unit = 51'000,
        .memory_byte = 1'300,
        .video_byte = 4'000,
        .port_access = 2'000,
        .bios_call = 150'000,
        .dos_call = 50'000,
        .console_call = 3'500'000,
        .timer_interrupt = 60'000,
    };
    return profile;
}

// Sixty times the standard processor: the governor measures about 5.6 million units
// and then takes close to 89% of every tick.
const CostProfile& fast_profile() {
    static const CostProfile profile{
        .name = "fast",
        .delay_loop_pass = 93,
        .waste_unit = 850,
        .memory_byte = 22,
        .video_byte = 1'000,
        .port_access = 2'000,
        .bios_call = 2'500,
        .dos_call = 850,
        .console_call = 58'000,
        .timer_interrupt = 1'000,
    };
    return profile;
}

Nanoseconds dos_service_cost(const CostProfile& profile, uint8_t function) {
    return function == 0x06 || function == 0x0C ? profile.console_call : profile.dos_call;
}

}  // namespace pc
