#include "game/picture_checks.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/game_state.h"
#include "graphics/image_record.h"
#include "pc/memory.h"
#include "resources/data_file_error.h"
#include "resources/resource_file.h"

namespace game {

const PictureRole full_screen_picture{"the start picture", 80, 80, 200, 200, 16000, 16000, "is not 80 x 200"};
const PictureRole plane_picture{
    "a plane picture", 1, playfield_width, 1, playfield_height, 64, plane_buffer_size - image_header_size,
    "is not a sprite of 64 to 444 pixel bytes within the play field"};
const PictureRole rising_picture{
    "a rising object's picture", 1, playfield_width, 1, playfield_height, 64, rising_buffer_size - image_header_size,
    "is not a sprite of 64 to 144 pixel bytes within the play field"};
const PictureRole falling_picture{
    "a falling object's picture", 1, playfield_width, 1, playfield_height, 64,
    falling_buffer_size - image_header_size, "is not a sprite of 64 to 224 pixel bytes within the play field"};
const PictureRole scenery_strip{"a scenery strip", 1, 1, playfield_height, playfield_height, 112, 112, "is not 1 x 112"};
const PictureRole passenger_picture{
    "a passenger picture", 1, 80 - 45, 1, 200 - 144, 1, 0xFFFF, "would be drawn off the screen"};

namespace {

// The message for data_file_error, put together without a formatting library.
class FaultText {
public:
    FaultText& operator<<(std::string_view part) {
        const size_t n = std::min(part.size(), text_.size() - 1 - length_);
        std::copy_n(part.data(), n, text_.data() + length_);
        length_ += n;
        return *this;
    }
    FaultText& operator<<(uint16_t number) {
        std::array<char, 5> digits{};
        size_t count = 0;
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

// The size of the block the loader gave the resource, from its index entry.
uint16_t block_size(int16_t number) {
    return pc::peek_word(pc::far_add(resource_index, uint16_t(number * sizeof(IndexEntry))));
}

// Loads a resource and checks that its block holds the picture its header describes.
pc::FarPtr load_whole_picture(int16_t number, const char* name) {
    const pc::FarPtr block = load_resource(number);
    const uint16_t size = block_size(number);
    if (size < image_header_size) picture_fault(number, name, "is too short to be a picture");
    const ImageRecord& image = *image_at(block);
    if (image.width < 1 || image.height < 1 || int32_t(image.width) * image.height != image.byte_count ||
        image_header_size + uint32_t(image.byte_count) > size) {
        picture_fault(number, name, "does not hold width x height pixel bytes");
    }
    return block;
}

}  // namespace

pc::FarPtr load_picture(int16_t number, const PictureRole& role) {
    const pc::FarPtr block = load_whole_picture(number, role.name);
    const ImageRecord& image = *image_at(block);
    if (image.width < role.min_width || image.width > role.max_width || image.height < role.min_height ||
        image.height > role.max_height || image.byte_count < role.min_bytes || image.byte_count > role.max_bytes) {
        picture_fault(number, role.name, role.fault);
    }
    return block;
}

pc::FarPtr load_mask(int16_t number, pc::FarPtr sprite) {
    const pc::FarPtr block = load_whole_picture(number, "a mask");
    const ImageRecord& mask = *image_at(block);
    const ImageRecord& picture = *image_at(sprite);
    if (mask.width != picture.width || mask.height != picture.height) {
        picture_fault(number, "a mask", "is not the size of its sprite");
    }
    return block;
}

}  // namespace game
