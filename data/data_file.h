// Writing and reading "KPX_AIRD.DB" in the layout of system/data_file_format.h.
#pragma once

#include <set>
#include <vector>

#include "data/rle.h"
#include "system/data_file_format.h"

namespace sunny_data {

using data_file_format::IndexEntry;

// The whole file. Resources listed in always_raw are stored as they are.
Bytes build_data_file(const std::vector<Bytes>& resources, const std::set<int>& always_raw);

std::vector<IndexEntry> read_index(const Bytes& file);
// Resource number n, expanded.
Bytes read_resource(const Bytes& file, const IndexEntry& entry);

}  // namespace sunny_data
