#pragma once
#include <cstdint>

// The I/O ports the machine decodes, for the programs and for readers of the port record.
namespace pc {

constexpr uint16_t port_pit_channel2 = 0x42;
constexpr uint16_t port_pit_control = 0x43;
constexpr uint16_t port_system_control = 0x61;
constexpr uint16_t port_game = 0x201;
constexpr uint16_t port_cga_mode = 0x3D8;
constexpr uint16_t port_cga_colour = 0x3D9;

}  // namespace pc
