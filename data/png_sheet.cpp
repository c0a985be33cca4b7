#include "data/png_sheet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "data/font.h"
#include "host/images/png_file.h"

namespace sunny_data {

namespace {

constexpr std::uint32_t screen_colours[4] = {0x0000AA, 0x55FF55, 0xFF5555, 0xFFFF55};
constexpr std::uint32_t mask_colours[4] = {0x202020, 0x606060, 0xA0A0A0, 0xF0F0F0};
constexpr std::uint32_t sheet_background = 0x303038;
constexpr int label_height = 12;

}  // namespace

Sheet::Sheet(int w, int h, std::uint32_t fill)
    : width(w), height(h), rgb(static_cast<std::size_t>(w) * h, fill) {}

void Sheet::set(int x, int y, std::uint32_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) rgb[static_cast<std::size_t>(y) * width + x] = colour;
}

int scaled_height(int rows, int scale) { return rows * scale * 6 / 5; }

void put_canvas(Sheet& sheet, const Canvas& canvas, int x, int y, int scale, Palette palette) {
    const auto& colours = palette == Palette::screen ? screen_colours : mask_colours;
    for (int row = 0; row < canvas.height; ++row) {
        const int top = scaled_height(row, scale), bottom = scaled_height(row + 1, scale);
        for (int col = 0; col < canvas.width; ++col)
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    sheet.set(x + col * scale + sx, y + sy, colours[canvas.at(col, row)]);
    }
}

void put_label(Sheet& sheet, int x, int y, std::string_view text, std::uint32_t colour, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if ((glyph(text[i])[row] >> (7 - col)) & 1)
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx)
                            sheet.set(x + (static_cast<int>(i) * 8 + col) * scale + dx, y + row * scale + dy, colour);
}

void write_png(const std::string& path, const Sheet& sheet) {
    if (!host_images::write_png(path, sheet.width, sheet.height, sheet.rgb)) throw std::runtime_error("cannot write " + path);
}

void SheetLayout::add(const Canvas& canvas, std::string label, Palette palette) {
    const int w = std::max(canvas.width * scale_, static_cast<int>(label.size()) * 8);
    const int h = label_height + scaled_height(canvas.height, scale_);
    if (cursor_x_ > 8 && cursor_x_ + w > max_width_) new_row();
    panels_.push_back({canvas, std::move(label), palette, cursor_x_, cursor_y_});
    cursor_x_ += w + 12;
    used_width_ = std::max(used_width_, cursor_x_);
    row_height_ = std::max(row_height_, h);
}

void SheetLayout::new_row() {
    cursor_x_ = 8;
    cursor_y_ += row_height_ + 12;
    row_height_ = 0;
}

Sheet SheetLayout::render() const {
    Sheet sheet(used_width_, cursor_y_ + row_height_ + 8, sheet_background);
    for (const auto& panel : panels_) {
        put_label(sheet, panel.x, panel.y, panel.label, 0xFFFFFF);
        put_canvas(sheet, panel.canvas, panel.x, panel.y + label_height, scale_, panel.palette);
    }
    return sheet;
}

}  // namespace sunny_data
