#include "graphics/screen_copies.h"

#include "graphics/image_record.h"
#include "graphics/video_setup.h"
#include "pc/clock.h"
#include "pc/memory.h"
#include "system/program_globals.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, gauge_colour, 0);

namespace {

uint8_t* screen_at(int16_t x, int16_t y) { return pc::host_ptr({uint16_t(RowTable[y] + x), pc::video_segment}); }

}  // namespace

void copy_rows_to_screen(int16_t x, int16_t y, pc::FarPtr record) {
    const ImageRecord& image = *image_at(record);
    const uint8_t* source = pixels_of(record);
    for (int16_t i = 0; i < image.height; ++i) {
        pc::move_memory(screen_at(x, int16_t(y + i)), source + i * image.width, uint16_t(image.width));
    }
}

void get_image(int16_t x, int16_t y, int16_t w, int16_t h, pc::FarPtr record) {
    ImageRecord& image = *image_at(record);
    image.width = w;
    image.height = h;
    image.byte_count = uint16_t(w * h);
    uint8_t* destination = pixels_of(record);
    for (int16_t i = 0; i < h; ++i) {
        pc::move_memory(destination + i * w, screen_at(x, int16_t(y + i)), uint16_t(w));
    }
}

void fill_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, pc::FarPtr scratch) {
    ImageRecord& line = *image_at(scratch);
    line.width = w;
    line.height = 1;
    pc::fill_memory(pixels_of(scratch), value, uint16_t(w));
    for (int16_t i = 0; i < h; ++i) put_image(x, int16_t(y + i), scratch);
}

void save_and_fill_rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t value, pc::FarPtr save,
                        pc::FarPtr scratch) {
    get_image(x, y, w, h, save);
    fill_rect(x, y, w, h, value, scratch);
}

void gauge_line(int16_t x, int16_t y1, int16_t y2) {
    // As an unsigned pixel column, so the shift and the byte column stay defined.
    const uint16_t column = uint16_t(x);
    const uint8_t mask = uint8_t((0xC0 >> (2 * (column % 4))) & uint8_t(gauge_colour));
    const int16_t top = y1 < y2 ? y1 : y2;
    const int16_t bottom = y1 < y2 ? y2 : y1;
    for (int16_t row = top; row <= bottom; ++row) {
        const pc::FarPtr at{uint16_t(RowTable[row] + column / 4), pc::video_segment};
        pc::poke_byte(at, uint8_t(pc::peek_byte(at) ^ mask));
    }
}

}  // namespace PROGRAM_NAMESPACE
