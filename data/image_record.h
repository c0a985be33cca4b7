// Pictures in the form the programs load them, an ImageRecord of
// system/data_file_format.h.
#pragma once

#include <cstdint>
#include <vector>

#include "data/canvas.h"

namespace sunny_data {

using Record = std::vector<std::uint8_t>;

Record to_record(const Canvas& canvas);
Canvas from_record(const Record& record);
int record_width(const Record& record);   // in bytes
int record_height(const Record& record);  // in rows
// The pixel byte at byte column x, row y.
std::uint8_t record_byte(const Record& record, int x, int y);

}  // namespace sunny_data
