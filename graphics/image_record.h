#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "pc/memory.h"
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// A picture in memory: this header, then byte_count pixel bytes row after row, four
// 2-bit pixels a byte with the leftmost in bits 7-6.
struct ImageRecord {
    int16_t width;        // bytes
    int16_t height;       // rows
    uint16_t byte_count;  // width x height
};
static_assert(sizeof(ImageRecord) == 6);

constexpr uint16_t image_header_size = 6;

inline ImageRecord* image_at(pc::FarPtr record) { return reinterpret_cast<ImageRecord*>(pc::host_ptr(record)); }
inline uint8_t* pixels_of(pc::FarPtr record) { return pc::host_ptr(record) + image_header_size; }

}  // namespace PROGRAM_NAMESPACE
