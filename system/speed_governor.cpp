#include "system/speed_governor.h"

#include "pc/clock.h"
#include "pc/memory.h"
#include "pc/software_interrupt.h"
#include "system/program_globals.h"
#include "system/registers.h"
#include "system/shutdown.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, governor_enabled, 0);
PROGRAM_GLOBAL(uint16_t, tick_waste_high, 0);
PROGRAM_GLOBAL(uint16_t, tick_waste_low, 0);
PROGRAM_GLOBAL(uint16_t, waste_scratch, 0);
PROGRAM_GLOBAL(pc::FarPtr, saved_tick_vector, );

namespace {

constexpr pc::FarPtr tick_count_low{pc::bios_tick_count_offset, pc::bios_data_segment};
constexpr uint8_t measured_ticks = 91;
constexpr uint32_t governor_threshold = 131'072;
constexpr uint32_t count_per_step = 46'000;
constexpr uint32_t units_per_step = 450;
constexpr uint32_t units_per_round = 65'535;
constexpr uint8_t tick_vector = 0x1C;

// Step 1 of a unit of work.
uint8_t read_tick_byte() { return pc::peek_byte(tick_count_low); }

// Step 2 of a unit of work: the result is never used, the time it takes is the point.
void square_scratch() {
    waste_scratch = uint16_t(uint32_t(waste_scratch) * waste_scratch);
    waste_scratch = uint16_t(waste_scratch + waste_scratch);
    pc::cpu_work(pc::Work::waste_unit, 1);
}

void waste_units(uint32_t units) {
    for (uint32_t unit = 0; unit < units; ++unit) {
        read_tick_byte();
        square_scratch();
    }
}

void waste_time() {
    for (uint16_t round = 0; round < tick_waste_high; ++round) waste_units(units_per_round);
    waste_units(tick_waste_low);
}

void set_tick_vector(pc::FarPtr handler) {
    register_set.ax = pc::make_word(0x25, tick_vector);
    register_set.dx = handler.offset;
    register_set.ds = handler.segment;
    pc::system_interrupt(0x21, register_set, register_set);
}

}  // namespace

void calibrate_speed() {
    uint32_t count = 0;
    const uint8_t start = read_tick_byte();
    // Deliberate change: the loop ends once the byte is 91 or more ahead, not exactly 91. At
    // midnight the count jumps from 1800AFh to 0, and a test for equality could then
    // miss its tick and measure 256 ticks more, setting more work than a tick holds.
    while (uint8_t(read_tick_byte() - start) < measured_ticks) {
        square_scratch();
        ++count;
    }
    set_governor_from_count(count);
}

void set_governor_from_count(uint32_t count) {
    if (count < governor_threshold) return;
    const uint32_t units = count / count_per_step * units_per_step;
    tick_waste_high = uint16_t(units >> 16);
    tick_waste_low = uint16_t(units);
    governor_enabled = 1;
    governor_on();
}

void governor_on() {
    if (governor_enabled == 0) return;
    register_set.ax = pc::make_word(0x35, tick_vector);
    pc::system_interrupt(0x21, register_set, register_set);
    saved_tick_vector = pc::FarPtr{register_set.bx, register_set.es};
    set_tick_vector(pc::code_address(tick_handler));
}

void governor_off() {
    if (governor_enabled == 0) return;
    set_tick_vector(saved_tick_vector);
}

static const RestoreStepRegistration tick_vector_on_exit{RestoreStep::speed_governor, governor_off};

// On this machine the interrupt entry saves the interrupted code's registers and the
// program's data is always reachable, so only the flag changes are left to do here.
void tick_handler() {
    pc::disable_interrupts();
    waste_time();
    pc::enable_interrupts();
}

}  // namespace PROGRAM_NAMESPACE
