#pragma once
#include <cstdint>

#include "pc/port_numbers.h"

namespace pc {

uint8_t in_port(uint16_t port);
void out_port(uint16_t port, uint8_t value);

}  // namespace pc
