// A picture under construction: one value 0..3 per CGA pixel, and the shapes
// that the scenes are drawn from.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace sunny_data {

// Pixel values as the game's palette shows them on the blue background.
enum Colour : std::uint8_t { blue = 0, green = 1, red = 2, yellow = 3 };

struct Canvas {
    int width = 0;   // in pixels, a multiple of 4
    int height = 0;  // in rows
    std::vector<std::uint8_t> pixels;

    Canvas() = default;
    Canvas(int width_in_pixels, int height_in_rows, std::uint8_t fill = blue);

    std::uint8_t at(int x, int y) const;
    // Writes outside the canvas are dropped, so shapes may cross its edges.
    void set(int x, int y, std::uint8_t value);
    int width_in_bytes() const { return width / 4; }
};

using Point = std::pair<double, double>;

void fill_rect(Canvas& canvas, int x, int y, int w, int h, std::uint8_t value);
// Ellipse centred on (cx, cy) with radii in pixels and rows.
void fill_ellipse(Canvas& canvas, double cx, double cy, double rx, double ry, std::uint8_t value);
void fill_polygon(Canvas& canvas, const std::vector<Point>& corners, std::uint8_t value);
void draw_line(Canvas& canvas, int x0, int y0, int x1, int y1, std::uint8_t value);
// Copies source onto canvas at (x, y); pixels equal to skip are left out
// unless skip is negative.
void paste(Canvas& canvas, const Canvas& source, int x, int y, int skip = -1);
Canvas scaled(const Canvas& source, int factor_x, int factor_y);
Canvas mirrored(const Canvas& source);

// Text in the 8 x 8 font, one character every 8 pixels times scale.
void draw_text(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t ink, int scale = 1);
// The same text with a one-pixel (times scale) border around every stroke.
void draw_text_outlined(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t ink,
                        std::uint8_t outline, int scale = 1);
int text_width(std::string_view text, int scale = 1);

}  // namespace sunny_data
