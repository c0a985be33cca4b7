/*
 * Tests the copying of image records to and from an off-screen buffer, the masked sprite drawing
 * built on it, and the scrolling of the play field. Most tests fill a small buffer with a computed
 * pattern, run one operation at places inside, across and beyond the edges, and work out each
 * expected pixel from the same pattern. Drawing saves the background it covers, and that saved
 * record has to go back at the same place for the buffer to be restored.
 */
#include "graphics/buffer_copies.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "screen_fixture.h"
#include "system/program_globals.h"

namespace {

using namespace game;
using namespace graphics_test;

class BufferCopies : public FreshMachine<program_globals> {};

constexpr int buffer_width = 30;
constexpr int buffer_height = 20;
constexpr uint8_t untouched = 0xEE;

// The value wraps at 256, so it repeats within the 600 pixels, but neighbours differ by 1 along a
// row and by 30 down a column. A copy that is off by one pixel or one row therefore shows.
uint8_t background(int column, int row) { return uint8_t(row * buffer_width + column + 1); }

struct Place {
    int x, y;
};

// Whether the record pixel (column, row) lies inside the buffer with the record at place.
bool over_buffer(Place place, int column, int row) {
    // A record at x -3 has its first three columns outside; column 3 falls on buffer column 0.
    const int bx = place.x + column, by = place.y + row;
    return bx >= 0 && bx < buffer_width && by >= 0 && by < buffer_height;
}

TEST_F(BufferCopies, GetImageCopiesOnlyWhatOverlapsAndLeavesTheRestOfTheRecord) {
    struct Case {
        Place place;
        int record_width, record_height;
        int16_t result;
    };
    const pc::FarPtr buffer = make_record(buffer_width, buffer_height, background);
    // The result is 1 as soon as one pixel overlaps and 0 when none does: at x -9 a record 10 wide
    // still reaches buffer column 0 with its last column, at x -10 it ends at column -1.
    for (const Case& c : {
             Case{{-3, 4}, 10, 5, 1},
             Case{{buffer_width, 4}, 10, 5, 0},
             Case{{buffer_width - 10, 4}, 10, 5, 1},
             Case{{buffer_width - 4, 4}, 10, 5, 1},
             Case{{-10, 4}, 10, 5, 0},
             Case{{5, -2}, 10, 5, 1},
             Case{{5, buffer_height}, 10, 5, 0},
             Case{{5, buffer_height - 5}, 10, 5, 1},
             Case{{5, buffer_height - 1}, 10, 5, 1},
             Case{{-9, -4}, 10, 5, 1},
             Case{{0, 0}, buffer_width, buffer_height, 1},
         }) {
        // A fresh record filled with the marker for each case shows which pixels the copy left
        // alone.
        const pc::FarPtr record = make_record(c.record_width, c.record_height, [](int, int) { return untouched; });
        EXPECT_EQ(buffer_get_image(int16_t(c.place.x), int16_t(c.place.y), buffer, record), c.result)
            << c.place.x << "," << c.place.y;
        for (int row = 0; row < c.record_height; ++row) {
            for (int column = 0; column < c.record_width; ++column) {
                const uint8_t expected = over_buffer(c.place, column, row)
                                             ? background(c.place.x + column, c.place.y + row)
                                             : untouched;
                ASSERT_EQ(pixels(record)[row * c.record_width + column], expected)
                    << "at " << c.place.x << "," << c.place.y << ": record pixel " << column << "," << row;
            }
        }
        pc::far_heap_free(record);
    }
}

TEST_F(BufferCopies, PutImageWritesOnlyTheOverlap) {
    const pc::FarPtr record = make_record(6, 4, [](int column, int row) { return uint8_t(0x80 + row * 6 + column); });
    // The places are two opposite corners, the middle, and two just outside, where the whole
    // buffer must stay as it was. At 27,18 only 3 columns and 2 rows of the record land.
    for (const Place place : {Place{-3, -1}, Place{27, 18}, Place{12, 8}, Place{30, 0}, Place{0, -4}}) {
        const pc::FarPtr buffer = make_record(buffer_width, buffer_height, background);
        buffer_put_image(int16_t(place.x), int16_t(place.y), buffer, record);
        for (int by = 0; by < buffer_height; ++by) {
            for (int bx = 0; bx < buffer_width; ++bx) {
                // Works back from the buffer pixel to the record pixel, so that pixels outside the
                // record are checked too.
                const int column = bx - place.x, row = by - place.y;
                const bool covered = column >= 0 && column < 6 && row >= 0 && row < 4;
                ASSERT_EQ(pixels(buffer)[by * buffer_width + bx],
                          covered ? uint8_t(0x80 + row * 6 + column) : background(bx, by))
                    << "record at " << place.x << "," << place.y << ", buffer " << bx << "," << by;
            }
        }
        pc::far_heap_free(buffer);
    }
}

// A sprite of w x h with its mask, and work and save records to draw it with.
struct Sprite {
    // Every third diagonal is painted and the rest is transparent. Over a background of 0xFF a
    // painted pixel becomes (0xFF & 0x3C) | 0x41 = 0x7D, so the result depends on shape, mask and
    // background together. Work and save begin with different fillings.
    pc::FarPtr shape, mask, work, save;
    Sprite(int w, int h)
        : shape(make_record(w, h, [](int column, int row) { return uint8_t((column + row) % 3 == 0 ? 0x41 : 0); })),
          mask(make_record(w, h, [](int column, int row) { return uint8_t((column + row) % 3 == 0 ? 0x3C : 0xFF); })),
          work(make_scratch(w * h, 0x11)),
          save(make_scratch(w * h, 0x22)) {}
    // What the buffer byte under sprite pixel (column, row) becomes over background b.
    uint8_t over(int column, int row, uint8_t b) const {
        const int i = row * width_of(shape) + column;
        return uint8_t((b & pixels(mask)[i]) | pixels(shape)[i]);
    }
};

TEST_F(BufferCopies, DrawSpriteMasksItInAndItsSaveRestoresTheBufferByteForByte) {
    const Sprite sprite(8, 10);
    for (const Place place : {Place{11, 5}, Place{-4, 3}, Place{25, 2}, Place{9, -6}, Place{12, 15}, Place{-7, -9},
                              Place{28, 17}}) {
        const pc::FarPtr buffer = make_record(buffer_width, buffer_height, background);
        // The 6 header bytes are included, so a write that spoils the buffer's header is noticed
        // as well.
        const std::vector<uint8_t> before = bytes_of(buffer, 6 + buffer_width * buffer_height);
        ASSERT_EQ(draw_sprite(int16_t(place.x), int16_t(place.y), buffer, sprite.shape, sprite.mask, sprite.work,
                              sprite.save),
                  1);
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                if (!over_buffer(place, column, row)) continue;
                const int bx = place.x + column, by = place.y + row;
                ASSERT_EQ(pixels(buffer)[by * buffer_width + bx], sprite.over(column, row, background(bx, by)))
                    << "sprite at " << place.x << "," << place.y << ", pixel " << column << "," << row;
            }
        }
        // At a clipped place the saved record has pixels that never came from the buffer; the put
        // is clipped in the same way, so they are not written.
        buffer_put_image(int16_t(place.x), int16_t(place.y), buffer, sprite.save);
        EXPECT_EQ(bytes_of(buffer, before.size()), before) << "sprite at " << place.x << "," << place.y;
        pc::far_heap_free(buffer);
    }
}

TEST_F(BufferCopies, DrawSpriteWhollyOutsideChangesOnlyTheSizesOfWorkAndSave) {
    const pc::FarPtr buffer = make_record(buffer_width, buffer_height, background);
    const std::vector<uint8_t> buffer_before = bytes_of(buffer, 6 + buffer_width * buffer_height);
    const Sprite sprite(8, 10);
    for (const Place place : {Place{buffer_width, 0}, Place{-8, 0}, Place{0, buffer_height}, Place{0, -10}}) {
        // Spoils the width in one record and the height in the other, so the sizes found
        // afterwards must have been written by the draw.
        pc::poke_word(sprite.work, 1);
        pc::poke_word(pc::far_add(sprite.save, 2), 1);
        const std::vector<uint8_t> work_before = bytes_of(sprite.work, 6 + 80);
        const std::vector<uint8_t> save_before = bytes_of(sprite.save, 6 + 80);
        EXPECT_EQ(draw_sprite(int16_t(place.x), int16_t(place.y), buffer, sprite.shape, sprite.mask, sprite.work,
                              sprite.save),
                  0);
        EXPECT_EQ(bytes_of(buffer, buffer_before.size()), buffer_before);
        for (const auto& [record, before] : {std::pair{sprite.work, work_before}, std::pair{sprite.save, save_before}}) {
            EXPECT_EQ(width_of(record), 8);
            EXPECT_EQ(height_of(record), 10);
            const std::vector<uint8_t> after = bytes_of(record, before.size());
            // Bytes 0 to 3 hold the width and height, which the draw sets; the rest of the header
            // and all the pixels must be unchanged.
            EXPECT_TRUE(std::equal(after.begin() + 4, after.end(), before.begin() + 4));
        }
    }
}

TEST_F(BufferCopies, ProbeByteIsTheBackgroundAtTheSixtyFourthByteOfTheSpriteRectangle) {
    struct Case {
        int w, h;
        int row, column;  // 63 / w and 63 mod w
    };
    // Byte 63 exists only in a sprite of at least 64 pixels. At 16 x 4 it is the very last one,
    // and at 21 x 4 it is the first of the last row.
    for (const Case& c : {Case{8, 10, 7, 7}, Case{10, 7, 6, 3}, Case{5, 13, 12, 3}, Case{16, 4, 3, 15},
                          Case{21, 4, 3, 0}}) {
        const pc::FarPtr buffer = make_record(buffer_width, buffer_height, background);
        const Sprite sprite(c.w, c.h);
        draw_sprite(2, 1, buffer, sprite.shape, sprite.mask, sprite.work, sprite.save);
        EXPECT_EQ(probe_byte, background(2 + c.column, 1 + c.row)) << "width " << c.w << " drawn";
        // The new place comes first in the arguments and the old one second. The two rectangles
        // overlap, so the sprite must be erased before the sample is taken, or its own pixels
        // could be read as background.
        move_sprite(3, 2, 2, 1, buffer, sprite.shape, sprite.mask, sprite.work, sprite.save);
        EXPECT_EQ(probe_byte, background(3 + c.column, 2 + c.row)) << "width " << c.w << " moved";
        pc::far_heap_free(buffer);
    }
}

TEST_F(BufferCopies, MoveSpriteOntoItsOwnPlaceNeverCapturesItself) {
    const pc::FarPtr buffer = make_record(buffer_width, buffer_height, background);
    const std::vector<uint8_t> before = bytes_of(buffer, 6 + buffer_width * buffer_height);
    const Sprite sprite(8, 10);
    Place at{4, 3};
    draw_sprite(int16_t(at.x), int16_t(at.y), buffer, sprite.shape, sprite.mask, sprite.work, sprite.save);
    // The first moves overlap the place before them, and the last two hang over an edge. If the
    // new background were saved before the old one was put back, the save would contain parts of
    // the sprite.
    for (const Place next : {Place{6, 4}, Place{5, 4}, Place{5, 2}, Place{-2, 12}, Place{25, 15}}) {
        move_sprite(int16_t(next.x), int16_t(next.y), int16_t(at.x), int16_t(at.y), buffer, sprite.shape, sprite.mask,
                    sprite.work, sprite.save);
        at = next;
        for (int row = 0; row < 10; ++row) {
            for (int column = 0; column < 8; ++column) {
                if (!over_buffer(at, column, row)) continue;
                const int bx = at.x + column, by = at.y + row;
                ASSERT_EQ(pixels(buffer)[by * buffer_width + bx], sprite.over(column, row, background(bx, by)))
                    << "moved to " << at.x << "," << at.y << ", pixel " << column << "," << row;
            }
        }
    }
    buffer_put_image(int16_t(at.x), int16_t(at.y), buffer, sprite.save);
    // The loop looks only under the sprite; this comparison also finds anything left behind at an
    // earlier place.
    EXPECT_EQ(bytes_of(buffer, before.size()), before);
}

TEST_F(BufferCopies, ScrollPlayfieldMovesEveryRowOneByteLeftAndTakesTheStripOnTheRight) {
    // The header is not read: the sizes are fixed.
    const pc::FarPtr playfield = make_record(70, 112, [](int column, int row) { return uint8_t(column + row * 3 + 1); });
    pc::poke_word(playfield, 1);
    const pc::FarPtr strip = make_record(1, 112, [](int, int row) { return uint8_t(0xC0 + row % 50); });
    scroll_playfield(playfield, strip);
    for (int row = 0; row < 112; ++row) {
        for (int column = 0; column < 70; ++column) {
            // Column 68 must hold the old column 69 of its own row, and column 69 the strip's
            // byte, not the first byte of the next row.
            ASSERT_EQ(pixels(playfield)[row * 70 + column],
                      column < 69 ? uint8_t(column + 1 + row * 3 + 1) : uint8_t(0xC0 + row % 50))
                << column << "," << row;
        }
    }

    const pc::FarPtr zeros = make_record(1, 112, [](int, int) { return uint8_t(0); });
    // Seventy scrolls push out every original column, so only zeros may remain.
    for (int i = 0; i < 70; ++i) scroll_playfield(playfield, zeros);
    const std::vector<uint8_t> after = bytes_of(playfield, 6 + 7840);
    // Skips the 6 header bytes, where the width word was set to 1 above.
    EXPECT_TRUE(std::all_of(after.begin() + 6, after.end(), [](uint8_t b) { return b == 0; }));
}

}  // namespace
