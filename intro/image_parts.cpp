#include "intro/image_parts.h"

#include "graphics/image_record.h"
#include "graphics/video_setup.h"
#include "pc/memory.h"

namespace intro {

namespace {

constexpr int16_t screen_columns = 80;
// The clipped put stops above the last scan line: nothing goes below line 198.
constexpr int16_t clip_line_bound = 199;

void copy_rows(int16_t x, int16_t y, const uint8_t* source, int16_t width, int16_t height, int16_t source_width) {
    for (int16_t i = 0; i < height; ++i) {
        pc::move_memory(pc::host_ptr({uint16_t(RowTable[size_t(y + i)] + x), pc::video_segment}),
                        source + i * source_width, uint16_t(width));
    }
}

}  // namespace

// One edge per axis is cut: the pictures given are at most a screen wide and high.
int16_t put_image_clipped(int16_t x, int16_t y, pc::FarPtr record) {
    const ImageRecord& image = *image_at(record);
    const uint8_t* source = pixels_of(record);
    int16_t columns = image.width;
    int16_t lines = image.height;
    if (x < 0) {
        source += -x;
        columns = int16_t(image.width + x);
        x = 0;
    } else if (x + image.width > screen_columns) {
        columns = int16_t(screen_columns - x);
    }
    if (y < 0) {
        source += -y * image.width;
        lines = int16_t(image.height + y);
        y = 0;
    } else if (y + image.height > clip_line_bound) {
        lines = int16_t(clip_line_bound - y);
    }
    if (columns <= 0 || lines <= 0) return 0;
    copy_rows(x, y, source, columns, lines, image.width);
    return 1;
}

void put_image_part(int16_t x, int16_t y, int16_t source_x, int16_t source_y, int16_t width, int16_t height,
                    pc::FarPtr record) {
    if (width == 0 || height == 0) return;
    const ImageRecord& image = *image_at(record);
    copy_rows(x, y, pixels_of(record) + source_y * image.width + source_x, width, height, image.width);
}

}  // namespace intro
