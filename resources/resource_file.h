#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/data_file_format.h"
#include "system/program_build.h"

// The data file "KPX_AIRD.DB" (system/data_file_format.h), which stays open between loads
// under one DOS handle.
namespace PROGRAM_NAMESPACE {

using data_file_format::IndexEntry;

extern uint16_t resource_handle;
extern uint16_t index_count;
extern pc::FarPtr resource_index;

// name is a zero-terminated file name in the program's data segment.
void open_resources(pc::FarPtr name);
pc::FarPtr load_resource(int16_t number);
// The size of the block load_resource gave the resource, from its index entry.
uint16_t loaded_resource_size(int16_t number);
void load_picture_to_screen(int16_t first_row, int16_t number, pc::FarPtr row_buffer);
void close_resources();
// The block for the index or a resource, from the program's own store: the game's
// block table (block_table.cpp) or the intro's arena (resource_arena.cpp).
pc::FarPtr resource_block(uint16_t size);
// Expands a packed resource inside its own block.
void unpack_rle(pc::FarPtr block, uint16_t stored, uint16_t unpacked);

}  // namespace PROGRAM_NAMESPACE
