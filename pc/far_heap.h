#pragma once
#include <cstddef>
#include <cstdint>

#include "pc/far_pointer.h"

namespace pc {

// Memory that DOS gives a program beyond its data segment, in blocks of 1 to 65,535
// bytes below segment A000h. A request that cannot be met returns the null pointer.
FarPtr far_heap_alloc(uint16_t size);
void far_heap_free(FarPtr block);
size_t far_heap_blocks_in_use();

}  // namespace pc
