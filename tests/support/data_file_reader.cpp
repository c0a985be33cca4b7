#include "tests/support/data_file_reader.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace data_test {

namespace {

int word(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }

}  // namespace

DataFile parse_data_file(Bytes bytes) {
    DataFile file{std::move(bytes), {}};
    const int count = word(file.bytes, 0);
    for (int n = 0; n < count; ++n) {
        const std::size_t at = 2 + 8 * static_cast<std::size_t>(n);
        file.index.push_back({word(file.bytes, at), word(file.bytes, at + 2),
                              static_cast<std::uint32_t>(word(file.bytes, at + 4) | word(file.bytes, at + 6) << 16)});
    }
    return file;
}

const DataFile& data_file() {
    static const DataFile file = [] {
        std::ifstream in(SUNNY_JET_DATA_FILE, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open " SUNNY_JET_DATA_FILE);
        return parse_data_file(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }();
    return file;
}

Bytes DataFile::stored(int n) const {
    const Entry& e = index.at(static_cast<std::size_t>(n));
    if (e.offset + static_cast<std::size_t>(e.stored_size) > bytes.size()) throw std::out_of_range("past the end");
    return Bytes(bytes.begin() + e.offset, bytes.begin() + e.offset + e.stored_size);
}

Bytes DataFile::resource(int n) const {
    const Entry& e = index.at(static_cast<std::size_t>(n));
    const Bytes s = stored(n);
    return e.stored_size == e.unpacked_size ? s : expand_in_place(s, e.unpacked_size);
}

Image DataFile::image(int n) const { return parse_image(resource(n)); }

Bytes expand_in_place(const Bytes& stream, int unpacked_size) {
    const std::size_t size = static_cast<std::size_t>(unpacked_size);
    if (stream.size() > size) throw std::invalid_argument("stream larger than its block");
    Bytes block(size);
    std::size_t read = size - stream.size(), write = 0;
    std::copy(stream.begin(), stream.end(), block.begin() + static_cast<std::ptrdiff_t>(read));
    while (read < size) {
        if (block[read] != 27) {
            if (write > read) throw std::invalid_argument("literal overwrites unread stream");
            block[write++] = block[read++];
            continue;
        }
        if (read + 4 > size) throw std::invalid_argument("run record cut short");
        const std::size_t count = static_cast<std::size_t>(block[read + 1] << 8 | block[read + 2]);
        const std::uint8_t value = block[read + 3];
        read += 4;
        if (write + count > read && read < size) throw std::invalid_argument("fill overwrites unread stream");
        if (write + count > size) throw std::invalid_argument("stream expands past its block");
        std::fill_n(block.begin() + static_cast<std::ptrdiff_t>(write), count, value);
        write += count;
    }
    if (write != size) throw std::invalid_argument("stream expands to the wrong size");
    return block;
}

Image parse_image(const Bytes& record) {
    Image image{word(record, 0), word(record, 2), word(record, 4), Bytes(record.begin() + 6, record.end())};
    return image;
}

}  // namespace data_test
