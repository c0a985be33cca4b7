#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "pc/memory.h"
#include "system/data_file_format.h"
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// A picture in memory is laid out as in the data file.
using data_file_format::image_header_size;
using data_file_format::ImageRecord;

inline ImageRecord* image_at(pc::FarPtr record) { return reinterpret_cast<ImageRecord*>(pc::host_ptr(record)); }
inline uint8_t* pixels_of(pc::FarPtr record) { return pc::host_ptr(record) + image_header_size; }

}  // namespace PROGRAM_NAMESPACE
