// The layout of "KPX_AIRD.DB": the index count, one 8-byte entry a resource
// (unpacked size, stored size, absolute offset; little-endian), then the
// stored bytes of every resource in order.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "rle.h"

namespace sunny_data {

struct IndexEntry {
    std::uint16_t unpacked_size = 0;
    std::uint16_t stored_size = 0;
    std::uint32_t offset = 0;
};

// The whole file. Resources listed in always_raw are stored as they are.
Bytes build_data_file(const std::vector<Bytes>& resources, const std::set<int>& always_raw);

std::vector<IndexEntry> read_index(const Bytes& file);
// Resource number n, expanded.
Bytes read_resource(const Bytes& file, const IndexEntry& entry);

}  // namespace sunny_data
