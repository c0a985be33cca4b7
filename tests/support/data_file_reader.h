// A reader of "KPX_AIRD.DB" written from the format alone, apart from the
// packer, so that the tests judge the file and not the code that made it.
// Packed resources are expanded the way the loader does it: inside one block
// of the unpacked size, the stored bytes first moved to the block's end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace data_test {

using Bytes = std::vector<std::uint8_t>;

struct Entry {
    int unpacked_size, stored_size;
    std::uint32_t offset;
};

struct Image {
    int width = 0, height = 0, byte_count = 0;
    Bytes pixels;
    std::uint8_t byte(int x, int y) const { return pixels.at(static_cast<std::size_t>(y * width + x)); }
    // Pixel value 0..3 at pixel column px.
    int pixel(int px, int y) const { return byte(px / 4, y) >> (6 - 2 * (px % 4)) & 3; }
};

struct DataFile {
    Bytes bytes;
    std::vector<Entry> index;
    Bytes stored(int n) const;
    Bytes resource(int n) const;  // expanded as the loader does
    Image image(int n) const;
};

// The file the build made, read once.
const DataFile& data_file();
DataFile parse_data_file(Bytes bytes);
// Expands a packed stream inside a block of unpacked bytes, the stream read
// from the block's end. Throws when a fill would overwrite unread input.
Bytes expand_in_place(const Bytes& stream, int unpacked_size);
Image parse_image(const Bytes& record);

}  // namespace data_test
