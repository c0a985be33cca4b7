/*
 * Hands out memory by recording each block's first segment and paragraph count in the machine's
 * heap map, which freeing erases again.
 */
#include "pc/far_heap.h"

#include "pc/machine.h"

namespace pc {

// First fit over paragraphs, as DOS's memory blocks are handed out.
FarPtr far_heap_alloc(uint16_t size) {
    Machine& m = machine();
    spend(cost_profile().dos_call / 8);
    if (size == 0) return null_far_ptr;
    // Rounds up, so 17 bytes take 2 paragraphs.
    const uint32_t paragraphs = (uint32_t(size) + 15) / 16;
    uint32_t candidate = heap_first_segment;
    for (const auto& [segment, length] : m.heap_blocks) {
        // Needs blocks in ascending segment order, or the unsigned difference would wrap.
        if (segment - candidate >= paragraphs) break;
        candidate = segment + length;
    }
    if (candidate + paragraphs > heap_end_segment) return null_far_ptr;
    m.heap_blocks[uint16_t(candidate)] = paragraphs;
    return FarPtr{0, uint16_t(candidate)};
}

void far_heap_free(FarPtr block) {
    spend(cost_profile().dos_call / 8);
    // Blocks start at offset 0; any other offset frees nothing.
    if (block.offset == 0) machine().heap_blocks.erase(block.segment);
}

size_t far_heap_blocks_in_use() { return machine().heap_blocks.size(); }

}  // namespace pc
