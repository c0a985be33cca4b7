#include "resources/block_table.h"

#include "pc/far_heap.h"
#include "pc/memory.h"
#include "resources/data_file_error.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/shutdown.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(BlockSlots, block_slots, );
PROGRAM_GLOBAL(int16_t, block_count, 0);

pc::FarPtr alloc_block(uint16_t size) {
    // Deliberate change: a block past the 1000th would be recorded beyond the end of the table.
    if (block_count >= block_slot_count) data_file_error("more than 1000 memory blocks are needed");
    const pc::FarPtr block = pc::far_heap_alloc(size);
    // Deliberate change: a failed allocation would have its caller write through a null pointer.
    if (block == pc::null_far_ptr) data_file_error("there is not enough memory");
    block_slots[block_count] = block;
    ++block_count;
    return block;
}

void free_all_blocks() {
    while (block_count > 0) {
        --block_count;
        pc::far_heap_free(block_slots[block_count]);
    }
}

static const RestoreStepRegistration free_on_exit{RestoreStep::blocks, free_all_blocks};

void free_block(pc::FarPtr block) {
    for (int16_t slot = 0; slot < block_count; ++slot) {
        if (block_slots[slot] == block) {
            pc::far_heap_free(block);
            pc::move_memory(&block_slots[slot], &block_slots[slot + 1],
                            sizeof(pc::FarPtr) * size_t(block_count - slot - 1));
            --block_count;
            return;
        }
    }
}

void free_newest_blocks(int16_t n) {
    // Deliberate change: stops at an empty table, which would otherwise be read before its first slot.
    for (int16_t i = 0; i < n && block_count > 0; ++i) free_block(block_slots[block_count - 1]);
}

pc::FarPtr resource_block(uint16_t size) { return alloc_block(size); }

}  // namespace PROGRAM_NAMESPACE
