#include "pc/cga_display.h"

#include <algorithm>
#include <cstring>

#include "pc/cga_character_rom.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"

namespace pc {

const std::array<uint32_t, 16> cga_colours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

namespace {

// The mode register (port 3D8h), by what its bits choose.
struct ModeRegister {
    uint8_t bits;

    bool eighty_columns() const { return bits & 0x01; }  // in text: 80 columns, not 40
    bool no_colour_burst() const { return bits & 0x04; }
    bool video_on() const { return bits & 0x08; }
    bool two_colour() const { return bits & 0x10; }  // 640 x 200 graphics, one colour on black
    // Bit 1 chooses graphics; 640 x 200 two-colour mode is graphics whatever bit 1 says.
    bool graphics() const { return (bits & 0x02) || two_colour(); }
    int graphics_width() const { return two_colour() ? 640 : 320; }
};

}  // namespace

std::array<uint8_t, 4> four_colour_palette(uint8_t mode_register, uint8_t colour_register) {
    const uint8_t intensity = (colour_register & 0x10) ? 8 : 0;
    const uint8_t background = colour_register & 0x0F;
    // The colour burst off gives the cyan, red, white set whatever bit 5 says.
    if (ModeRegister{mode_register}.no_colour_burst()) return {background, uint8_t(3 + intensity), uint8_t(4 + intensity), uint8_t(7 + intensity)};
    if (colour_register & 0x20) return {background, uint8_t(3 + intensity), uint8_t(5 + intensity), uint8_t(7 + intensity)};
    return {background, uint8_t(2 + intensity), uint8_t(4 + intensity), uint8_t(6 + intensity)};
}

namespace {

constexpr int scan_lines = 200;
constexpr int line_bytes = 80;  // in the graphics modes

const uint8_t* video() { return host_ptr({0, video_segment}); }

// Each byte's pixels in a graphics mode, left to right: four in four-colour mode, eight
// in two-colour mode. Made again only when a register changes, so that a byte costs one
// copy.
struct BytePixels {
    bool made = false;
    uint8_t mode = 0, colour = 0;
    std::array<std::array<uint32_t, 8>, 256> pixels{};
};

const BytePixels& byte_pixels(uint8_t mode, uint8_t colour) {
    static BytePixels table;
    if (table.made && table.mode == mode && table.colour == colour) return table;
    table = {true, mode, colour, {}};
    const auto palette = four_colour_palette(mode, colour);
    for (int value = 0; value < 256; ++value) {
        auto& pixels = table.pixels[size_t(value)];
        for (int i = 0; i < 8; ++i) {
            pixels[size_t(i)] = ModeRegister{mode}.two_colour() ? ((value >> (7 - i)) & 1 ? cga_colours[colour & 0x0F] : 0)
                                              : cga_colours[palette[size_t((value >> (6 - 2 * (i % 4))) & 3)]];
        }
    }
    return table;
}

// Even scan lines come from the first 8 KB of video memory, odd ones from the second.
void draw_graphics_bytes(Frame& frame, const BytePixels& table, int line, int first_byte, int end_byte) {
    const uint8_t* bytes = video() + (line & 1) * 0x2000 + (line / 2) * line_bytes;
    const bool wide = frame.width == 640;
    uint32_t* out = frame.pixels.data() + size_t(line) * size_t(frame.width);
    for (int x = first_byte; x < end_byte; ++x) {
        const uint32_t* pixels = table.pixels[bytes[x]].data();
        if (wide) {
            std::memcpy(out + size_t(x) * 8, pixels, 8 * sizeof(uint32_t));
        } else {
            std::memcpy(out + size_t(x) * 4, pixels, 4 * sizeof(uint32_t));
        }
    }
}

Frame render_text(ModeRegister mode) {
    const int columns = mode.eighty_columns() ? 80 : 40;
    Frame frame{columns * 8, scan_lines, std::vector<uint32_t>(size_t(columns) * 8 * scan_lines)};
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int cell = (row * columns + column) * 2;
            const uint8_t character = video()[cell];
            const uint8_t attribute = video()[cell + 1];
            const Glyph& glyph = cga_character_rom[character & 0x7F];
            for (int line = 0; line < 8; ++line) {
                for (int bit = 0; bit < 8; ++bit) {
                    const bool ink = (glyph[line] >> (7 - bit)) & 1;
                    const uint8_t c = ink ? (attribute & 0x0F) : ((attribute >> 4) & 0x07);
                    frame.pixels[size_t(row * 8 + line) * frame.width + column * 8 + bit] = cga_colours[c];
                }
            }
        }
    }
    return frame;
}

}  // namespace

// Blank: the video is switched off (the screen shows only the border colour), or a text
// mode shows one colour everywhere: every cell's glyph has no dot, or its ink is the
// colour of its paper, and every cell's paper is the same.
bool display_blank() {
    const ModeRegister mode{cga_mode_register()};
    if (!mode.video_on()) return true;
    if (mode.graphics()) return false;
    const int cells = 25 * (mode.eighty_columns() ? 80 : 40);
    const uint8_t paper = (video()[1] >> 4) & 0x07;
    for (int cell = 0; cell < cells; ++cell) {
        const uint8_t character = video()[cell * 2], attribute = video()[cell * 2 + 1];
        const Glyph& glyph = cga_character_rom[character & 0x7F];
        const bool no_ink = std::all_of(glyph.begin(), glyph.end(), [](uint8_t row) { return row == 0; });
        if (((attribute >> 4) & 0x07) != paper || (!no_ink && (attribute & 0x0F) != paper)) return false;
    }
    return true;
}

std::array<uint8_t, 8> character_shape(char character) {
    const auto code = uint8_t(character);
    return code < 0x7F ? cga_character_rom[code] : Glyph{};
}

Frame render_display() {
    const ModeRegister mode{cga_mode_register()};
    const uint8_t colour = cga_colour_register();
    if (!mode.video_on()) {
        const int width = mode.graphics() ? mode.graphics_width() : 640;
        return Frame{width, scan_lines, std::vector<uint32_t>(size_t(width) * scan_lines, cga_colours[colour & 0x0F])};
    }
    if (!mode.graphics()) return render_text(mode);
    const int width = mode.graphics_width();
    Frame frame{width, scan_lines, std::vector<uint32_t>(size_t(width) * scan_lines)};
    const BytePixels& table = byte_pixels(mode.bits, colour);
    for (int line = 0; line < scan_lines; ++line) draw_graphics_bytes(frame, table, line, 0, line_bytes);
    return frame;
}

bool DisplayWatch::changed() {
    const std::span<const uint8_t, video_memory_size> video = video_memory();
    const uint8_t mode = cga_mode_register(), colour = cga_colour_register();
    whole_ = video_.empty() || mode != mode_ || colour != colour_;
    changes_.clear();
    const ModeRegister shown{mode};
    if (!whole_ && shown.video_on() && shown.graphics()) {
        const int pixels_per_byte = shown.graphics_width() / line_bytes;
        for (int line = 0; line < scan_lines; ++line) {
            const size_t start = size_t(line & 1) * 0x2000 + size_t(line / 2) * line_bytes;
            const uint8_t* now = video.data() + start;
            uint8_t* before = video_.data() + start;
            if (std::memcmp(now, before, line_bytes) == 0) continue;
            for (int x = 0; x < line_bytes; ++x) {
                if (now[x] == before[x]) continue;
                // A run ends where gap_bytes bytes in a row, or the line, are unchanged.
                int end = x + 1, same = 0;
                for (int next = end; next < line_bytes && same < gap_bytes; ++next) {
                    same = now[next] == before[next] ? same + 1 : 0;
                    if (same == 0) end = next + 1;
                }
                std::memcpy(before + x, now + x, size_t(end - x));
                changes_.push_back({line, {x * pixels_per_byte, end * pixels_per_byte}});
                x = end;
            }
        }
        return !changes_.empty();
    }
    // A text mode, or no picture at all: any change of the memory a text mode shows
    // redraws it.
    if (!whole_ && shown.video_on()) whole_ = !std::equal(video_.begin(), video_.end(), video.begin());
    video_.assign(video.begin(), video.end());
    mode_ = mode;
    colour_ = colour;
    return whole_;
}

void DisplayWatch::update(Frame& frame) const {
    const ModeRegister mode{cga_mode_register()};
    const bool fits = mode.video_on() && mode.graphics() && frame.width == mode.graphics_width() && frame.height == scan_lines &&
                      frame.pixels.size() == size_t(frame.width) * scan_lines;
    if (whole_ || !fits) {
        frame = render_display();
        return;
    }
    const BytePixels& table = byte_pixels(mode.bits, cga_colour_register());
    const int pixels_per_byte = frame.width / line_bytes;
    for (const auto& [line, columns] : changes_) {
        draw_graphics_bytes(frame, table, line, columns.first / pixels_per_byte, columns.end / pixels_per_byte);
    }
}

}  // namespace pc
