// Every resource of "KPX_AIRD.DB", in resource-number order.
#pragma once

#include <vector>

#include "data/image_record.h"
#include "system/data_file_format.h"

namespace sunny_data {

namespace resource = data_file_format::resource;

// Throws std::logic_error where a group of pictures would not land at its number.
std::vector<Record> build_resources();

}  // namespace sunny_data
