// Review sheets: pictures in the screen's colours, enlarged, with labels,
// written as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/canvas.h"

namespace sunny_data {

struct Sheet {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    Sheet(int w, int h, std::uint32_t fill);
    void set(int x, int y, std::uint32_t colour);
};

// The game's colours on its blue background, and a grey-scale for masks.
enum class Palette { screen, mask };

// Rows are stretched by 1.2 so that pixels keep the screen's proportions.
int scaled_height(int rows, int scale);
void put_canvas(Sheet& sheet, const Canvas& canvas, int x, int y, int scale, Palette palette = Palette::screen);
void put_label(Sheet& sheet, int x, int y, std::string_view text, std::uint32_t colour, int scale = 1);
void write_png(const std::string& path, const Sheet& sheet);

// Lays panels out in rows no wider than a limit, each with a label above it.
class SheetLayout {
public:
    SheetLayout(int max_width, int scale) : max_width_(max_width), scale_(scale) {}
    void add(const Canvas& canvas, std::string label, Palette palette = Palette::screen);
    void new_row();
    Sheet render() const;

private:
    struct Panel {
        Canvas canvas;
        std::string label;
        Palette palette;
        int x, y;
    };
    int max_width_, scale_;
    int cursor_x_ = 8, cursor_y_ = 8, row_height_ = 0, used_width_ = 0;
    std::vector<Panel> panels_;
};

}  // namespace sunny_data
