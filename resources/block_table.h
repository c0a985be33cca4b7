#pragma once
#include <array>
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/program_build.h"

// The game's far blocks, oldest first, so that all of them can be freed at once. The
// intro has no block table; it loads into its resource arena instead.
namespace PROGRAM_NAMESPACE {

constexpr int16_t block_slot_count = 1000;
using BlockSlots = std::array<pc::FarPtr, block_slot_count>;
extern BlockSlots block_slots;
extern int16_t block_count;

pc::FarPtr alloc_block(uint16_t size);
void free_all_blocks();
void free_block(pc::FarPtr block);
void free_newest_blocks(int16_t n);

}  // namespace PROGRAM_NAMESPACE
