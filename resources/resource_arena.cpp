#include "resources/resource_arena.h"

#include "resources/data_file_error.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_STATIC_AREA(resource_arena, resource_arena_size);
PROGRAM_GLOBAL(pc::FarPtr, arena_top, resource_arena);
PROGRAM_GLOBAL(pc::FarPtr, arena_mark, resource_arena);

pc::FarPtr arena_alloc(uint16_t size) {
    const pc::FarPtr block = arena_top;
    const uint32_t rounded = uint32_t(size) + (size & 1u);
    const uint32_t used = uint32_t(arena_top.offset - resource_arena.offset);
    // Deliberate change: what does not fit the arena would overwrite the data that follows it.
    if (arena_top.segment != resource_arena.segment || used + rounded > resource_arena_size) {
        data_file_error("its pictures do not fit the 30000-byte arena");
    }
    arena_top = pc::far_add(arena_top, uint16_t(rounded));
    return block;
}

// The intro takes every block from its arena and records nothing.
pc::FarPtr resource_block(uint16_t size) { return arena_alloc(size); }

}  // namespace PROGRAM_NAMESPACE
