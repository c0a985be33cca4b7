#include "data/data_file.h"

#include <stdexcept>

namespace sunny_data {

namespace {

using data_file_format::count_size;
using data_file_format::index_entry_size;
using data_file_format::largest_resource;

void put_le(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t get_le(const Bytes& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | in.at(at + static_cast<std::size_t>(i));
    return value;
}

}  // namespace

Bytes build_data_file(const std::vector<Bytes>& resources, const std::set<int>& always_raw) {
    std::vector<Bytes> stored;
    for (std::size_t n = 0; n < resources.size(); ++n) {
        if (resources[n].size() > largest_resource) throw std::length_error("resource too large for the loader");
        const auto packed = always_raw.contains(static_cast<int>(n)) ? std::nullopt : pack_if_smaller(resources[n]);
        stored.push_back(packed ? *packed : resources[n]);
    }
    Bytes file;
    put_le(file, static_cast<std::uint32_t>(resources.size()), count_size);
    std::uint32_t offset = static_cast<std::uint32_t>(count_size + index_entry_size * resources.size());
    for (std::size_t n = 0; n < resources.size(); ++n) {
        put_le(file, static_cast<std::uint32_t>(resources[n].size()), 2);
        put_le(file, static_cast<std::uint32_t>(stored[n].size()), 2);
        put_le(file, offset, 4);
        offset += static_cast<std::uint32_t>(stored[n].size());
    }
    for (const auto& bytes : stored) file.insert(file.end(), bytes.begin(), bytes.end());
    return file;
}

std::vector<IndexEntry> read_index(const Bytes& file) {
    const std::size_t count = get_le(file, 0, count_size);
    std::vector<IndexEntry> index(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::size_t at = count_size + n * index_entry_size;
        index[n] = {static_cast<std::uint16_t>(get_le(file, at, 2)), static_cast<std::uint16_t>(get_le(file, at + 2, 2)),
                    get_le(file, at + 4, 4)};
    }
    return index;
}

Bytes read_resource(const Bytes& file, const IndexEntry& entry) {
    if (entry.offset + entry.stored_size > file.size()) throw std::out_of_range("resource beyond the end of the file");
    const Bytes stored(file.begin() + entry.offset, file.begin() + entry.offset + entry.stored_size);
    if (entry.stored_size == entry.unpacked_size) return stored;
    Bytes data = unpack_rle(stored);
    if (data.size() != entry.unpacked_size) throw std::runtime_error("packed resource expands to the wrong size");
    return data;
}

}  // namespace sunny_data
