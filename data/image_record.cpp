#include "data/image_record.h"

#include <stdexcept>

#include "system/data_file_format.h"

namespace sunny_data {

namespace {

using data_file_format::image_header_size;

void put_word(Record& record, int value) {
    record.push_back(static_cast<std::uint8_t>(value & 0xFF));
    record.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

int word_at(const Record& record, std::size_t offset) {
    return record.at(offset) | (record.at(offset + 1) << 8);
}

}  // namespace

Record to_record(const Canvas& canvas) {
    const int width = canvas.width_in_bytes();
    Record record;
    record.reserve(image_header_size + static_cast<std::size_t>(width) * canvas.height);
    put_word(record, width);
    put_word(record, canvas.height);
    put_word(record, width * canvas.height);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t byte = 0;
            for (int p = 0; p < 4; ++p) byte = static_cast<std::uint8_t>(byte << 2 | canvas.at(x * 4 + p, y));
            record.push_back(byte);
        }
    return record;
}

int record_width(const Record& record) { return word_at(record, 0); }
int record_height(const Record& record) { return word_at(record, 2); }

std::uint8_t record_byte(const Record& record, int x, int y) {
    return record.at(image_header_size + static_cast<std::size_t>(y) * record_width(record) + x);
}

Canvas from_record(const Record& record) {
    const int width = record_width(record), height = record_height(record);
    if (record.size() != image_header_size + static_cast<std::size_t>(width) * height)
        throw std::invalid_argument("record size does not match its header");
    Canvas canvas(width * 4, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t byte = record_byte(record, x, y);
            for (int p = 0; p < 4; ++p) canvas.set(x * 4 + p, y, (byte >> (6 - 2 * p)) & 3);
        }
    return canvas;
}

}  // namespace sunny_data
