#include "data/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/font.h"

namespace sunny_data {

Canvas::Canvas(int width_in_pixels, int height_in_rows, std::uint8_t fill)
    : width(width_in_pixels), height(height_in_rows),
      pixels(static_cast<std::size_t>(width_in_pixels) * height_in_rows, fill) {
    if (width % 4 != 0) throw std::invalid_argument("canvas width must be whole bytes");
}

std::uint8_t Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return blue;
    return pixels[static_cast<std::size_t>(y) * width + x];
}

void Canvas::set(int x, int y, std::uint8_t value) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    pixels[static_cast<std::size_t>(y) * width + x] = value;
}

void fill_rect(Canvas& canvas, int x, int y, int w, int h, std::uint8_t value) {
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col) canvas.set(col, row, value);
}

void fill_ellipse(Canvas& canvas, double cx, double cy, double rx, double ry, std::uint8_t value) {
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) canvas.set(x, y, value);
        }
}

void fill_polygon(Canvas& canvas, const std::vector<Point>& corners, std::uint8_t value) {
    double top = corners.front().second, bottom = top;
    for (const auto& [x, y] : corners) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Even-odd rule at pixel centres.
    for (int row = static_cast<int>(std::floor(top)); row <= static_cast<int>(std::ceil(bottom)); ++row) {
        const double yc = row + 0.5;
        std::vector<double> crossings;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto [x0, y0] = corners[i];
            const auto [x1, y1] = corners[(i + 1) % corners.size()];
            if ((y0 <= yc && y1 > yc) || (y1 <= yc && y0 > yc))
                crossings.push_back(x0 + (yc - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (int col = static_cast<int>(std::ceil(crossings[i] - 0.5));
                 col + 0.5 <= crossings[i + 1]; ++col)
                canvas.set(col, row, value);
    }
}

void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint8_t value) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        canvas.set(static_cast<int>(std::lround(x0 + t * (x1 - x0))),
                   static_cast<int>(std::lround(y0 + t * (y1 - y0))), value);
    }
}

void paste(Canvas& canvas, const Canvas& source, int x, int y, int skip) {
    for (int row = 0; row < source.height; ++row)
        for (int col = 0; col < source.width; ++col) {
            const std::uint8_t v = source.at(col, row);
            if (v != skip) canvas.set(x + col, y + row, v);
        }
}

Canvas scaled(const Canvas& source, int factor_x, int factor_y) {
    Canvas result(source.width * factor_x, source.height * factor_y);
    for (int row = 0; row < result.height; ++row)
        for (int col = 0; col < result.width; ++col)
            result.set(col, row, source.at(col / factor_x, row / factor_y));
    return result;
}

Canvas mirrored(const Canvas& source) {
    Canvas result(source.width, source.height);
    for (int row = 0; row < source.height; ++row)
        for (int col = 0; col < source.width; ++col)
            result.set(source.width - 1 - col, row, source.at(col, row));
    return result;
}

namespace {

bool glyph_bit(char c, int col, int row) {
    return (glyph(c)[row] >> (7 - col)) & 1;
}

}  // namespace

int text_width(std::string_view text, int scale) {
    return static_cast<int>(text.size()) * 8 * scale;
}

void draw_text(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t ink, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (glyph_bit(text[i], col, row))
                    fill_rect(canvas, x + (static_cast<int>(i) * 8 + col) * scale, y + row * scale,
                              scale, scale, ink);
}

void draw_text_outlined(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t ink,
                        std::uint8_t outline, int scale) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0) draw_text(canvas, x + dx * scale, y + dy * scale, text, outline, scale);
    draw_text(canvas, x, y, text, ink, scale);
}

}  // namespace sunny_data
