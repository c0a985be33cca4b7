#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/program_build.h"

// The intro's one static area for the resource index and every picture it loads;
// released only by setting arena_top back to arena_mark.
namespace PROGRAM_NAMESPACE {

constexpr uint16_t resource_arena_size = 30000;
extern pc::FarPtr resource_arena;
extern pc::FarPtr arena_top;
extern pc::FarPtr arena_mark;

pc::FarPtr arena_alloc(uint16_t size);

}  // namespace PROGRAM_NAMESPACE
