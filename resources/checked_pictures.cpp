/*
 * Hands back a picture's block only once its header agrees with the block's size and its measures
 * lie within the role's limits. load_picture tests in that order, since each test relies on the
 * one before. The first failure builds a message in FaultText and ends the program through
 * data_file_error.
 */
#include "resources/checked_pictures.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "graphics/image_record.h"
#include "resources/data_file_error.h"
#include "resources/resource_file.h"

namespace PROGRAM_NAMESPACE {

namespace {

// The message for data_file_error, put together without a formatting library.
class FaultText {
public:
    // Text past 127 characters is dropped, which keeps the last zero-filled byte as the
    // terminator.
    FaultText& operator<<(std::string_view part) {
        const size_t n = std::min(part.size(), text_.size() - 1 - length_);
        std::copy_n(part.data(), n, text_.data() + length_);
        length_ += n;
        return *this;
    }
    FaultText& operator<<(uint16_t number) {
        std::array<char, 5> digits{};
        size_t count = 0;
        // Digits come lowest first, so 305 is stored as 5, 0, 3 and appended from the back;
        // testing at the end lets 0 give one digit.
        do {
            digits[count++] = char('0' + number % 10);
            number = uint16_t(number / 10);
        } while (number != 0);
        while (count != 0) *this << std::string_view(&digits[--count], 1);
        return *this;
    }
    [[noreturn]] void report() const { data_file_error(text_.data()); }

private:
    std::array<char, 128> text_{};
    size_t length_ = 0;
};

[[noreturn]] void picture_fault(int16_t number, const char* name, const char* fault) {
    (FaultText() << "resource " << uint16_t(number) << " (" << name << ") " << fault).report();
}

}  // namespace

pc::FarPtr load_picture(int16_t number, const PictureRole& role) {
    const pc::FarPtr block = load_resource(number);
    const uint16_t size = loaded_resource_size(number);
    if (size < image_header_size) picture_fault(number, role.name, "is too short to be a picture");
    const ImageRecord& image = *image_at(block);
    // The product needs 32 bits: in 16, 256 x 256 would wrap to 0.
    if (image.width < 1 || image.height < 1 || int32_t(image.width) * image.height != image.byte_count ||
        image_header_size + uint32_t(image.byte_count) > size) {
        picture_fault(number, role.name, "does not hold width x height pixel bytes");
    }
    if (image.width < role.min_width || image.width > role.max_width || image.height < role.min_height ||
        image.height > role.max_height || image.byte_count < role.min_bytes || image.byte_count > role.max_bytes) {
        picture_fault(number, role.name, role.fault);
    }
    return block;
}

}  // namespace PROGRAM_NAMESPACE
