#include "graphics/buffer_copies.h"

#include "graphics/image_record.h"
#include "pc/memory.h"
#include "system/data_file_format.h"
#include "system/program_globals.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, probe_byte, 0);

namespace {

using data_file_format::playfield_height;
using data_file_format::playfield_width;

// The part of a record placed at (x, y) that lies inside a buffer: where it starts in
// each and how many columns and rows it covers.
struct Overlap {
    int buffer_start;
    int record_start;
    int buffer_width;
    int record_width;
    int columns;
    int rows;
};

// One axis of the clip: a record edge before the buffer's start is cut and the far
// edge is then left unexamined; otherwise the far edge is cut at the buffer's size.
void clip_axis(int& position, int record_size, int buffer_size, int& skipped, int& size) {
    skipped = 0;
    if (position < 0) {
        skipped = -position;
        size = record_size + position;
        position = 0;
    } else {
        size = record_size;
        if (position + record_size >= buffer_size) size = buffer_size - position;
    }
}

Overlap overlap_of(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr record) {
    const ImageRecord& outer = *image_at(buffer);
    const ImageRecord& inner = *image_at(record);
    int column = x, row = y, skipped_columns, skipped_rows, columns, rows;
    clip_axis(column, inner.width, outer.width, skipped_columns, columns);
    clip_axis(row, inner.height, outer.height, skipped_rows, rows);
    return Overlap{row * outer.width + column, skipped_rows * inner.width + skipped_columns, outer.width, inner.width,
                   columns, rows};
}

bool visible(const Overlap& overlap) { return overlap.columns > 0 && overlap.rows > 0; }

// Copies the overlap's rows from the buffer into the record, or back.
enum class Direction { to_record, to_buffer };
void copy_overlap(const Overlap& overlap, pc::FarPtr buffer, pc::FarPtr record, Direction direction) {
    uint8_t* in_buffer = pixels_of(buffer) + overlap.buffer_start;
    uint8_t* in_record = pixels_of(record) + overlap.record_start;
    for (int i = 0; i < overlap.rows; ++i) {
        uint8_t* buffer_row = in_buffer + i * overlap.buffer_width;
        uint8_t* record_row = in_record + i * overlap.record_width;
        if (direction == Direction::to_record) {
            pc::move_memory(record_row, buffer_row, size_t(overlap.columns));
        } else {
            pc::move_memory(buffer_row, record_row, size_t(overlap.columns));
        }
    }
}

}  // namespace

int16_t buffer_get_image(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr record) {
    const Overlap overlap = overlap_of(x, y, buffer, record);
    if (!visible(overlap)) return 0;
    copy_overlap(overlap, buffer, record, Direction::to_record);
    return 1;
}

void buffer_put_image(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr record) {
    const Overlap overlap = overlap_of(x, y, buffer, record);
    if (visible(overlap)) copy_overlap(overlap, buffer, record, Direction::to_buffer);
}

void mask_combine(uint16_t count, const uint8_t* sprite, const uint8_t* mask, uint8_t* work) {
    probe_byte = work[63];
    for (uint16_t i = 0; i < count; ++i) work[i] = uint8_t((work[i] & mask[i]) | sprite[i]);
}

int16_t draw_sprite(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr sprite, pc::FarPtr mask, pc::FarPtr work,
                    pc::FarPtr save) {
    const ImageRecord& shape = *image_at(sprite);
    image_at(work)->width = image_at(save)->width = shape.width;
    image_at(work)->height = image_at(save)->height = shape.height;
    if (buffer_get_image(x, y, buffer, work) == 0) return 0;
    pc::move_memory(pc::host_ptr(save), pc::host_ptr(work), image_header_size + shape.byte_count);
    mask_combine(shape.byte_count, pixels_of(sprite), pixels_of(mask), pixels_of(work));
    buffer_put_image(x, y, buffer, work);
    return 1;
}

void move_sprite(int16_t new_x, int16_t new_y, int16_t old_x, int16_t old_y, pc::FarPtr buffer, pc::FarPtr sprite,
                 pc::FarPtr mask, pc::FarPtr work, pc::FarPtr save) {
    const ImageRecord& shape = *image_at(sprite);
    // The old place comes back before the new background is taken, so a sprite that
    // overlaps where it was never captures itself.
    buffer_put_image(old_x, old_y, buffer, save);
    buffer_get_image(new_x, new_y, buffer, save);
    pc::move_memory(pc::host_ptr(work), pc::host_ptr(save), image_header_size + shape.byte_count);
    mask_combine(shape.byte_count, pixels_of(sprite), pixels_of(mask), pixels_of(work));
    buffer_put_image(new_x, new_y, buffer, work);
}

void scroll_playfield(pc::FarPtr playfield, pc::FarPtr strip) {
    uint8_t* field = pixels_of(playfield);
    const uint8_t* column = pixels_of(strip);
    pc::move_memory(field, field + 1, playfield_width * playfield_height - 1);
    for (int row = 0; row < playfield_height; ++row) field[row * playfield_width + playfield_width - 1] = column[row];
}

}  // namespace PROGRAM_NAMESPACE
