#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/far_heap.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/program.h"

// What the graphics tests share: a fresh machine, image records on the far heap, and
// direct looks at video memory. Nothing here knows which program's build is tested.
namespace graphics_test {

// A machine just powered on, with the tested program's globals at their start values
// even when one process runs many tests.
template <pc::GlobalRegistry& (*globals)()>
class FreshMachine : public ::testing::Test {
protected:
    FreshMachine() { globals().reset_all(); }
    headless::HeadlessHost host;
};

inline uint8_t* video() { return pc::host_ptr({0, pc::video_segment}); }

// The video byte at byte column x of scan line y, found without the program's table.
inline uint8_t& screen_byte(int x, int y) { return video()[(y / 2) * 80 + (y % 2) * 0x2000 + x]; }

// A record of w x h bytes whose pixel (column, row) is pattern(column, row).
inline pc::FarPtr make_record(int w, int h, const std::function<uint8_t(int, int)>& pattern) {
    const pc::FarPtr record = pc::far_heap_alloc(uint16_t(6 + w * h));
    uint8_t* bytes = pc::host_ptr(record);
    const uint16_t header[3] = {uint16_t(w), uint16_t(h), uint16_t(w * h)};
    std::memcpy(bytes, header, sizeof header);
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) bytes[6 + row * w + column] = pattern(column, row);
    }
    return record;
}

// A scratch record of room bytes of pixels, all of them set to fill.
inline pc::FarPtr make_scratch(int room, uint8_t fill) { return make_record(room, 1, [=](int, int) { return fill; }); }

inline uint8_t* pixels(pc::FarPtr record) { return pc::host_ptr(record) + 6; }
inline int16_t width_of(pc::FarPtr record) { return int16_t(pc::peek_word(record)); }
inline int16_t height_of(pc::FarPtr record) { return int16_t(pc::peek_word(pc::far_add(record, 2))); }
inline uint16_t byte_count_of(pc::FarPtr record) { return pc::peek_word(pc::far_add(record, 4)); }

inline std::vector<uint8_t> bytes_of(pc::FarPtr record, size_t n) {
    const uint8_t* at = pc::host_ptr(record);
    return {at, at + n};
}

inline std::vector<uint8_t> screen_copy() { return {video(), video() + pc::video_memory_size}; }

// The 16-bit words of the character cell at (x, y), one per scan line, as draw_text
// stores them: the byte at x low, the byte at x + 1 high.
inline std::vector<uint16_t> cell_words(int x, int y, int lines) {
    std::vector<uint16_t> words;
    for (int line = y; line < y + lines; ++line) {
        words.push_back(uint16_t(screen_byte(x, line) | screen_byte(x + 1, line) << 8));
    }
    return words;
}

// The pixel value (0 to 3) at pixel column p of scan line y.
inline int pixel_at(int p, int y) { return screen_byte(p / 4, y) >> (6 - 2 * (p % 4)) & 3; }

// Watches the timer tick while a copy of a full-screen record of FFh bytes runs over a
// cleared screen: a tick that comes in the middle sees the top line copied and the
// bottom one not yet.
class TickWatch {
public:
    TickWatch() {
        const pc::FarPtr handler = pc::code_address(&TickWatch::on_tick);
        std::memcpy(pc::host_ptr({0x1C * 4, 0}), &handler, sizeof handler);
        ticks() = 0;
        ticks_mid_copy() = 0;
    }
    static int& ticks() {
        static int count = 0;
        return count;
    }
    static int& ticks_mid_copy() {
        static int count = 0;
        return count;
    }

private:
    static void on_tick() {
        ++ticks();
        if (screen_byte(0, 0) == 0xFF && screen_byte(0, 199) == 0) ++ticks_mid_copy();
    }
};

// Runs put_image of a full-screen record of FFh bytes `times` times over a cleared screen.
template <typename PutImage>
void put_full_screens(int times, PutImage put_image) {
    const pc::FarPtr full = make_record(80, 200, [](int, int) { return uint8_t(0xFF); });
    for (int i = 0; i < times; ++i) {
        std::memset(video(), 0, pc::video_memory_size);
        put_image(int16_t(0), int16_t(0), full);
    }
}

}  // namespace graphics_test
