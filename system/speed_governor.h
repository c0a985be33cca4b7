#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/program_build.h"

// Measures the processor once and, on a fast one, wastes most of every timer tick.
namespace PROGRAM_NAMESPACE {

extern uint16_t governor_enabled;
extern uint16_t tick_waste_high;
extern uint16_t tick_waste_low;
extern uint16_t waste_scratch;
extern pc::FarPtr saved_tick_vector;

void calibrate_speed();
// Turns a measured count of work units into the governor's counts and, on a fast
// machine, switches the governor on.
void set_governor_from_count(uint32_t count);
void governor_on();
void governor_off();
void tick_handler();

}  // namespace PROGRAM_NAMESPACE
