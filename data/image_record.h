// Pictures in the form the programs load them: a 6-byte header (width in
// bytes, height in rows, byte count, each little-endian 16-bit) and the
// pixel bytes, four pixels a byte with the leftmost in bits 7 and 6.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace sunny_data {

using Record = std::vector<std::uint8_t>;

constexpr int record_header_size = 6;

Record to_record(const Canvas& canvas);
Canvas from_record(const Record& record);
int record_width(const Record& record);   // in bytes
int record_height(const Record& record);  // in rows
// The pixel byte at byte column x, row y.
std::uint8_t record_byte(const Record& record, int x, int y);

}  // namespace sunny_data
