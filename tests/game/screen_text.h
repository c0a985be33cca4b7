#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/award_points.h"
#include "graphics/font_table.h"
#include "host/headless/headless_host.h"
#include "pc/cost_table.h"
#include "pc/host_contract.h"
#include "pc/memory.h"
#include "tests/support/data_directory.h"

// A machine whose drive holds the data file the build made, and readers of what the game
// has drawn on the screen: its texts and its fuel gauge.
namespace game_test {

inline pc::MachineConfig game_config(const pc::CostProfile& profile = pc::standard_profile()) {
    pc::MachineConfig config;
    config.profile = &profile;
    config.drive_directory = test_support::data_directory();
    return config;
}

inline uint8_t screen_byte(int x, int y) {
    return pc::host_ptr({0, pc::video_segment})[(y / 2) * 80 + (y % 2) * 0x2000 + x];
}

// The pixel value (0 to 3) at pixel column p of scan line y.
inline int pixel_at(int p, int y) { return screen_byte(p / 4, y) >> (6 - 2 * (p % 4)) & 3; }

// The colours a text is drawn in: pixel values for set and clear glyph bits.
struct TextLook {
    int ink;
    int paper;
    bool double_rows = false;
};
constexpr TextLook form_look{3, 0};
constexpr TextLook box_look{3, 2};
constexpr TextLook menu_look{3, 0, true};
constexpr TextLook name_look{0, 3};

// Reads `cells` characters from the screen at byte column x, scan line y, matching each
// cell against the game's font; a cell that is no glyph in these colours reads '?'.
inline std::string screen_text(int x, int y, int cells, TextLook look) {
    std::string text;
    for (int cell = 0; cell < cells; ++cell) {
        uint8_t rows[8];
        bool readable = true;
        for (int row = 0; row < 8 && readable; ++row) {
            const int line = y + row * (look.double_rows ? 2 : 1);
            uint8_t bits = 0;
            for (int p = 0; p < 8; ++p) {
                const int value = pixel_at(4 * (x + 2 * cell) + p, line);
                if (value == look.ink) {
                    bits = uint8_t(bits | 0x80 >> p);
                } else if (value != look.paper) {
                    readable = false;
                }
            }
            rows[row] = bits;
        }
        char found = '?';
        for (int glyph = 0; readable && glyph < game::font_glyph_count; ++glyph) {
            if (std::memcmp(rows, game::font_table + glyph * game::glyph_size, 8) == 0) {
                found = char(game::font_first_code + glyph);
                break;
            }
        }
        text += found;
    }
    return text;
}

inline bool text_on_screen(int x, int y, const std::string& text, TextLook look) {
    return screen_text(x, y, int(text.size()), look) == text;
}

inline std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline bool box_on_screen() { return text_on_screen(41, 84, "Press ENTER To Play", box_look); }
inline bool menu_on_screen() { return text_on_screen(1, 40, "IF YOU WOULD LIKE TO PLAY AGAIN, PRESS:", menu_look); }
inline bool form_on_screen() { return text_on_screen(20, 40, "Type Name For Player", form_look); }

// A line of the message box, centred on byte column 60 and so starting on either an even
// or an odd column.
inline std::string box_line(int y) {
    for (int start : {40, 41}) {
        const std::string text = screen_text(start, y, (80 - start) / 2, box_look);
        if (text.find('?') == std::string::npos) return trimmed(text);
    }
    return "?";
}

// The fuel gauge's pixels, one column per fuel step.
using GaugeColumns = std::array<std::array<int, 9>, game::fuel_steps>;

inline GaugeColumns gauge_columns() {
    GaugeColumns columns{};
    for (int step = 0; step < game::fuel_steps; ++step) {
        for (int row = 0; row < 9; ++row) columns[size_t(step)][size_t(row)] = pixel_at(226 - step, 151 + row);
    }
    return columns;
}

// Which steps show as used: a used column has every pixel v turned into 3 - v.
inline std::array<bool, game::fuel_steps> used_steps(const GaugeColumns& full, const GaugeColumns& now) {
    std::array<bool, game::fuel_steps> used{};
    for (size_t step = 0; step < used.size(); ++step) {
        bool flipped = true;
        for (size_t row = 0; row < 9; ++row) flipped = flipped && now[step][row] == 3 - full[step][row];
        used[step] = flipped;
    }
    return used;
}

// The steps 0 to n - 1 used, the rest not.
inline std::array<bool, game::fuel_steps> first_steps_used(int n) {
    std::array<bool, game::fuel_steps> used{};
    for (int step = 0; step < n; ++step) used[size_t(step)] = true;
    return used;
}

}  // namespace game_test
