#include "pc/machine.h"

#include <cstring>

#include "pc/cga_character_rom.h"
#include "pc/machine_readings.h"
#include "pc/ports.h"

namespace pc {

Machine& machine() {
    static Machine the_machine;
    return the_machine;
}

void power_on(const MachineConfig& config) {
    Machine& m = machine();
    Host* const host = m.host;
    Machine fresh;
    fresh.config = config;
    if (fresh.config.profile == nullptr) fresh.config.profile = &standard_profile();
    m = std::move(fresh);
    m.next_tick = pit_clocks_to_ns(pit_clocks_per_tick);

    // Every interrupt vector starts at the BIOS's do-nothing routine.
    for (uint16_t vector = 0; vector < 256; ++vector) {
        std::memcpy(&m.memory[vector * 4u], &bios_dummy_interrupt, sizeof(FarPtr));
    }
    const uint32_t ticks = config.start_tick_count % ticks_per_day;
    std::memcpy(&m.memory[linear_address({bios_tick_count_offset, bios_data_segment})], &ticks,
                sizeof ticks);
    std::memcpy(&m.memory[linear_address(character_rom_address)], cga_character_rom.data(),
                sizeof cga_character_rom);

    // The BIOS's power-on beep leaves timer channel 2 in square-wave mode, loaded low byte
    // then high byte, with count 533h. Written through the ports, so that the port record
    // tells every host the same; no host is attached while the BIOS runs.
    out_port(port_pit_control, 0xB6);
    out_port(port_pit_channel2, 0x33);
    out_port(port_pit_channel2, 0x05);
    attach_host(host);
}

const CostProfile& cost_profile() { return *machine().config.profile; }

void attach_host(Host* host) {
    machine().host = host;
    machine().next_sync = machine().now;
}

}  // namespace pc
