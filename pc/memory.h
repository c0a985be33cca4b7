#pragma once
#include <cstddef>
#include <cstdint>

#include "pc/far_pointer.h"

namespace pc {

// The real-mode address space: 1 MiB, plus the 64 KiB that a far pointer near the
// top can still reach, so that no segment:offset pair ever leads outside it.
constexpr uint32_t address_space_size = 0x110000;

constexpr uint16_t video_segment = 0xB800;
constexpr uint16_t bios_data_segment = 0x0040;
constexpr uint16_t bios_tick_count_offset = 0x006C;
constexpr uint16_t bios_midnight_flag_offset = 0x0070;
constexpr uint16_t bios_video_mode_offset = 0x0049;

// The host address of a far pointer. Routines convert once and then work on bytes.
uint8_t* host_ptr(FarPtr p);

// Single accesses and block moves, each charged in virtual time (video memory at its
// own, slower rate).
uint8_t peek_byte(FarPtr p);
void poke_byte(FarPtr p, uint8_t value);
uint16_t peek_word(FarPtr p);
void poke_word(FarPtr p, uint16_t value);
// Copies n bytes; overlapping ranges come out as a move in the right direction would
// leave them.
void move_memory(void* destination, const void* source, size_t n);
void fill_memory(void* destination, uint8_t value, size_t n);

}  // namespace pc
