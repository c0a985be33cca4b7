#include "pc/clock.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "pc/machine.h"

namespace pc {

// Both conversions split off whole seconds, so that days of virtual time never overflow.
Nanoseconds pit_clocks_to_ns(uint64_t clocks) {
    const uint64_t seconds = clocks / pit_clock_hz;
    return seconds * 1'000'000'000ull + ((clocks % pit_clock_hz) * 1'000'000'000ull + pit_clock_hz / 2) / pit_clock_hz;
}

uint64_t ns_to_pit_clocks(Nanoseconds ns) {
    const uint64_t seconds = ns / 1'000'000'000ull;
    return seconds * pit_clock_hz + (ns % 1'000'000'000ull) * pit_clock_hz / 1'000'000'000ull;
}

Nanoseconds virtual_now() { return machine().now; }

namespace {

void count_tick(Machine& m) {
    uint8_t* count_at = &m.memory[linear_address({bios_tick_count_offset, bios_data_segment})];
    uint32_t ticks;
    std::memcpy(&ticks, count_at, sizeof ticks);
    if (++ticks >= ticks_per_day) {
        ticks = 0;
        m.memory[linear_address({bios_midnight_flag_offset, bios_data_segment})] = 1;
    }
    std::memcpy(count_at, &ticks, sizeof ticks);
}

// The timer interrupt: the BIOS counts the tick, then calls the user tick vector 1Ch
// with interrupts disabled. Like the PIT's one-deep request latch, ticks missed while
// a tick is still being served are not made up.
void deliver_tick(Machine& m) {
    m.ticks_elapsed = std::max(m.ticks_elapsed + 1, ns_to_pit_clocks(m.now) / pit_clocks_per_tick);
    m.next_tick = pit_clocks_to_ns((m.ticks_elapsed + 1) * pit_clocks_per_tick);
    count_tick(m);

    FarPtr vector;
    std::memcpy(&vector, &m.memory[0x1C * 4], sizeof vector);
    m.in_tick_interrupt = true;
    const bool was_on = m.interrupts_on;
    m.interrupts_on = false;
    m.now += cost_profile().timer_interrupt;
    if (vector.segment == program_code_segment && vector.offset < m.code_routines.size()) {
        m.code_routines[vector.offset]();
    }
    m.interrupts_on = was_on;
    m.in_tick_interrupt = false;
}

bool ticks_can_come(const Machine& m) { return m.interrupts_on && !m.in_tick_interrupt; }

}  // namespace

// Time is cut at every tick that falls inside it, so a long copy or delay has the tick
// handler's time added in its middle, as on the machine.
void spend(Nanoseconds duration) {
    Machine& m = machine();
    while (ticks_can_come(m) && m.now + duration >= m.next_tick) {
        const Nanoseconds until = m.next_tick > m.now ? m.next_tick - m.now : 0;
        duration -= until;
        m.now += until;
        deliver_tick(m);
    }
    m.now += duration;
}

void yield_to_host() {
    Machine& m = machine();
    if (m.host != nullptr && m.now >= m.next_sync) m.next_sync = std::max(m.host->sync(m.now), m.now + 1);
}

void disable_interrupts() { machine().interrupts_on = false; }

void enable_interrupts() {
    Machine& m = machine();
    m.interrupts_on = true;
    spend(0);
}

bool interrupts_enabled() { return machine().interrupts_on; }

// Long loops also give the host control at every point it asked for.
void cpu_work(Work kind, uint32_t count) {
    Machine& m = machine();
    const CostProfile& cost = cost_profile();
    Nanoseconds left = Nanoseconds(count) * (kind == Work::delay_loop_pass ? cost.delay_loop_pass : cost.waste_unit);
    do {
        yield_to_host();
        const Nanoseconds until = m.host != nullptr ? std::min(left, m.next_sync - m.now) : left;
        left -= until;
        spend(until);
    } while (left > 0);
    yield_to_host();
}

FarPtr code_address(void (*routine)()) {
    auto& routines = machine().code_routines;
    auto found = std::find(routines.begin(), routines.end(), routine);
    if (found == routines.end()) found = routines.insert(routines.end(), routine);
    return FarPtr{uint16_t(found - routines.begin()), program_code_segment};
}

uint32_t ticks_at_local_time() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const uint64_t seconds = uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec);
    return uint32_t(seconds * pit_clock_hz / pit_clocks_per_tick % ticks_per_day);
}

}  // namespace pc
