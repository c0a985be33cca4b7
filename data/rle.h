// The packed form of a resource (system/data_file_format.h). The loader
// expands a stream inside the block that receives it, reading from the
// block's end.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace sunny_data {

using Bytes = std::vector<std::uint8_t>;

// The run-length stream of data: runs of four or more equal bytes, and every
// byte that is the run marker, become run records.
Bytes pack_rle(const Bytes& data);
// The packed stream when it is smaller than data and can be expanded in
// place; otherwise nothing, and the resource is stored as it is.
std::optional<Bytes> pack_if_smaller(const Bytes& data);
// True when every suffix of the stream that starts at an item expands to at
// least as many bytes as it occupies, so that expanding it inside its own
// block never writes over bytes not yet read.
bool meets_in_place_condition(const Bytes& stream);
Bytes unpack_rle(const Bytes& stream);

}  // namespace sunny_data
