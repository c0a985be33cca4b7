#include "data/shapes.h"

#include <cmath>
#include <numbers>

namespace sunny_data {

void draw_house(Canvas& canvas, int x, int base, int width, int wall_height, std::uint8_t wall,
                std::uint8_t roof) {
    const int top = base - wall_height;
    const std::uint8_t trim = wall == yellow ? red : yellow;
    fill_rect(canvas, x, top, width, wall_height, wall);
    const double overhang = 3.0;
    const double roof_height = width * 0.45;
    fill_polygon(canvas, {{x - overhang, top + 0.0}, {x + width / 2.0, top - roof_height},
                          {x + width + overhang, top + 0.0}},
                 roof);
    // Chimney on the right-hand slope.
    fill_rect(canvas, x + width * 3 / 4 - 1, static_cast<int>(top - roof_height * 0.7), 4,
              static_cast<int>(roof_height * 0.5), roof);
    // Windows with crosses, and a door.
    const int door_width = 6;
    const int door_x = x + width / 2 - door_width / 2;
    fill_rect(canvas, door_x, base - 11, door_width, 11, trim);
    canvas.set(door_x + door_width - 2, base - 6, wall);
    for (int wx : {x + 3, x + width - 10}) {
        if (wall_height < 18 || (wx + 7 > door_x && wx < door_x + door_width)) continue;
        fill_rect(canvas, wx, top + 4, 7, 7, trim);
        fill_rect(canvas, wx + 1, top + 5, 2, 2, blue);
        fill_rect(canvas, wx + 4, top + 5, 2, 2, blue);
        fill_rect(canvas, wx + 1, top + 8, 2, 2, blue);
        fill_rect(canvas, wx + 4, top + 8, 2, 2, blue);
    }
}

void draw_round_tree(Canvas& canvas, int x, int base, int height) {
    const int trunk_height = height / 3;
    fill_rect(canvas, x - 2, base - trunk_height, 5, trunk_height, red);
    const double radius = (height - trunk_height) * 0.55;
    const double cy = base - trunk_height - radius * 0.75;
    fill_ellipse(canvas, x + 0.5, cy, radius * 0.95 + 1, radius + 1, yellow);
    fill_ellipse(canvas, x + 0.5, cy, radius * 0.95, radius, green);
    // A few apples.
    for (const auto& [dx, dy] : {std::pair{-0.45, -0.2}, {0.35, -0.45}, {0.1, 0.3}, {-0.1, -0.7}, {0.55, 0.2}})
        fill_rect(canvas, static_cast<int>(x + dx * radius), static_cast<int>(cy + dy * radius), 2, 2, red);
}

void draw_pine_tree(Canvas& canvas, int x, int base, int height) {
    fill_rect(canvas, x - 1, base - height / 5, 4, height / 5, red);
    const int layers = 3;
    const double layer_height = height * 0.4;
    for (int i = 0; i < layers; ++i) {
        const double bottom = base - height / 5 - i * (height * 0.8 - layer_height) / (layers - 1);
        const double half = height * 0.28 - i * height * 0.05;
        fill_polygon(canvas, {{x + 1 - half, bottom}, {x + 1.0, bottom - layer_height}, {x + 1 + half, bottom}},
                     green);
    }
    canvas.set(x, base - height, yellow);
    canvas.set(x + 1, base - height, yellow);
}

void draw_cloud(Canvas& canvas, int x, int y, int width) {
    const double h = width * 0.32;
    const std::pair<double, double> puffs[] = {{0.2, 0.62}, {0.4, 0.42}, {0.62, 0.38}, {0.8, 0.6}, {0.5, 0.7}};
    for (const auto& [fx, fy] : puffs)
        fill_ellipse(canvas, x + fx * width, y + fy * h, width * 0.2 + 1, h * 0.36 + 1, red);
    for (const auto& [fx, fy] : puffs)
        fill_ellipse(canvas, x + fx * width, y + fy * h, width * 0.2, h * 0.36, yellow);
}

void draw_blimp(Canvas& canvas, int x, int y) {
    // Tail fins, then the envelope, its band and the gondola.
    fill_polygon(canvas, {{x + 2.0, y + 2.0}, {x + 14.0, y + 9.0}, {x + 14.0, y + 13.0}, {x + 2.0, y + 8.0}}, red);
    fill_polygon(canvas, {{x + 2.0, y + 22.0}, {x + 14.0, y + 15.0}, {x + 14.0, y + 11.0}, {x + 2.0, y + 16.0}}, red);
    fill_ellipse(canvas, x + 40, y + 12, 31, 11, red);
    fill_ellipse(canvas, x + 40, y + 12, 30, 10, yellow);
    fill_rect(canvas, x + 12, y + 10, 56, 5, red);
    fill_ellipse(canvas, x + 62, y + 8, 3, 3, blue);
    fill_rect(canvas, x + 32, y + 23, 16, 6, red);
    for (int i = 0; i < 3; ++i) fill_rect(canvas, x + 34 + i * 5, y + 24, 3, 3, yellow);
}

void draw_sun(Canvas& canvas, double cx, double cy, double radius) {
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        const double c = std::cos(a), s = std::sin(a);
        const double r0 = radius * 1.15, r1 = radius * 1.55;
        fill_polygon(canvas, {{cx + c * r0 - s * 2.5, cy + (s * r0 + c * 2.5) / 1.2},
                              {cx + c * r1, cy + s * r1 / 1.2},
                              {cx + c * r0 + s * 2.5, cy + (s * r0 - c * 2.5) / 1.2}},
                     yellow);
    }
    fill_ellipse(canvas, cx, cy, radius + 1, radius / 1.2 + 1, red);
    fill_ellipse(canvas, cx, cy, radius, radius / 1.2, yellow);
    // A friendly face.
    const double e = radius * 0.35;
    fill_ellipse(canvas, cx - e, cy - e * 0.6, radius * 0.12 + 0.5, radius * 0.14 + 0.5, blue);
    fill_ellipse(canvas, cx + e, cy - e * 0.6, radius * 0.12 + 0.5, radius * 0.14 + 0.5, blue);
    for (int i = -5; i <= 5; ++i) {
        const double t = i / 5.0;
        const int px = static_cast<int>(cx + t * radius * 0.5);
        const int py = static_cast<int>(cy + radius * 0.3 / 1.2 + (1 - t * t) * radius * 0.2);
        fill_rect(canvas, px, py, 2, 2, red);
    }
}

void draw_flower(Canvas& canvas, int x, int base, std::uint8_t petals) {
    fill_rect(canvas, x + 1, base - 4, 1, 4, green);
    canvas.set(x, base - 6, petals);
    canvas.set(x + 2, base - 6, petals);
    canvas.set(x + 1, base - 7, petals);
    canvas.set(x + 1, base - 5, petals);
    canvas.set(x + 1, base - 6, petals == yellow ? red : yellow);
}

void draw_fence(Canvas& canvas, int x, int base, int width) {
    for (int px = x; px < x + width; px += 6) fill_rect(canvas, px, base - 10, 2, 10, yellow);
    fill_rect(canvas, x, base - 8, width, 1, yellow);
    fill_rect(canvas, x, base - 4, width, 1, yellow);
}

void draw_water(Canvas& canvas, int x, int top, int width, int bottom) {
    fill_rect(canvas, x, top, width, bottom - top, blue);
    for (int row = top; row < bottom; row += 4)
        for (int px = x; px < x + width; ++px)
            if ((px + row / 4 * 2) % 4 < 2) canvas.set(px, row, green);
}

void draw_boat(Canvas& canvas, int x, int base) {
    fill_polygon(canvas, {{x + 0.0, base - 6.0}, {x + 30.0, base - 6.0}, {x + 25.0, base + 1.0}, {x + 5.0, base + 1.0}},
                 red);
    fill_rect(canvas, x + 6, base - 4, 18, 1, yellow);
    fill_rect(canvas, x + 14, base - 30, 2, 24, yellow);
    fill_polygon(canvas, {{x + 16.0, base - 30.0}, {x + 29.0, base - 9.0}, {x + 16.0, base - 9.0}}, yellow);
    fill_polygon(canvas, {{x + 13.0, base - 26.0}, {x + 13.0, base - 9.0}, {x + 4.0, base - 9.0}}, red);
    fill_rect(canvas, x + 15, base - 34, 5, 3, red);
}

void draw_duck(Canvas& canvas, int x, int base) {
    fill_ellipse(canvas, x + 7, base - 3, 7, 3.5, yellow);
    fill_ellipse(canvas, x + 12, base - 9, 3.5, 3.5, yellow);
    fill_rect(canvas, x + 15, base - 9, 3, 2, red);
    canvas.set(x + 13, base - 10, blue);
    fill_rect(canvas, x + 2, base - 5, 6, 1, red);
}

void draw_barn(Canvas& canvas, int x, int base) {
    fill_rect(canvas, x, base - 30, 48, 30, red);
    fill_polygon(canvas, {{x - 3.0, base - 30.0}, {x + 8.0, base - 44.0}, {x + 40.0, base - 44.0}, {x + 51.0, base - 30.0}},
                 yellow);
    fill_rect(canvas, x + 14, base - 20, 20, 20, yellow);
    draw_line(canvas, x + 14, base - 20, x + 33, base - 1, red);
    draw_line(canvas, x + 33, base - 20, x + 14, base - 1, red);
    fill_rect(canvas, x + 19, base - 38, 10, 6, red);
    fill_rect(canvas, x + 21, base - 37, 6, 4, blue);
}

void draw_windmill(Canvas& canvas, int x, int base) {
    fill_polygon(canvas, {{x + 4.0, base + 0.0}, {x + 8.0, base - 44.0}, {x + 18.0, base - 44.0}, {x + 22.0, base + 0.0}},
                 yellow);
    fill_polygon(canvas, {{x + 6.0, base - 44.0}, {x + 13.0, base - 52.0}, {x + 20.0, base - 44.0}}, red);
    fill_rect(canvas, x + 10, base - 12, 6, 12, red);
    const double cx = x + 13, cy = base - 40;
    for (int i = 0; i < 4; ++i) {
        const double a = std::numbers::pi / 4 + i * std::numbers::pi / 2;
        const double c = std::cos(a), s = std::sin(a);
        fill_polygon(canvas, {{cx + c * 3 - s * 1.5, cy + (s * 3 + c * 1.5) / 1.2},
                              {cx + c * 24 - s * 4.5, cy + (s * 24 + c * 4.5) / 1.2},
                              {cx + c * 24 + s * 1.0, cy + (s * 24 - c * 1.0) / 1.2},
                              {cx + c * 3 + s * 1.0, cy + (s * 3 - c * 1.0) / 1.2}},
                     red);
    }
    fill_ellipse(canvas, cx, cy, 2.5, 2.5, yellow);
}

void draw_haystack(Canvas& canvas, int x, int base) {
    fill_ellipse(canvas, x + 12, base, 13, 16, yellow);
    fill_rect(canvas, x - 2, base, 30, 17, green);
    for (int i = 0; i < 4; ++i) draw_line(canvas, x + 4 + i * 5, base - 3, x + 6 + i * 5, base - 9, red);
}

void draw_circus_tent(Canvas& canvas, int x, int base) {
    const int width = 80;
    for (int i = 0; i < 8; ++i)
        fill_rect(canvas, x + i * 10, base - 26, 10, 26, i % 2 == 0 ? red : yellow);
    fill_polygon(canvas, {{x + 40.0, base - 24.0}, {x + 33.0, base + 0.0}, {x + 47.0, base + 0.0}}, blue);
    for (int i = 0; i < 8; ++i)
        fill_polygon(canvas, {{x - 4.0 + i * 11, base - 26.0}, {x + 40.0, base - 56.0},
                              {x + 7.0 + i * 11, base - 26.0}},
                     i % 2 == 0 ? yellow : red);
    fill_rect(canvas, x - 4, base - 28, width + 8, 3, green);
    fill_rect(canvas, x + 39, base - 66, 2, 10, yellow);
    fill_polygon(canvas, {{x + 41.0, base - 66.0}, {x + 50.0, base - 63.0}, {x + 41.0, base - 60.0}}, red);
}

}  // namespace sunny_data
