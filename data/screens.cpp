#include "data/screens.h"

#include "data/layout.h"
#include "data/passengers.h"
#include "data/plane.h"
#include "data/shapes.h"

namespace sunny_data {

namespace {

// A box with a red and a yellow border around the rectangle, outside it.
void frame_rect(Canvas& c, int x, int y, int w, int h) {
    fill_rect(c, x - 4, y - 4, w + 8, h + 8, red);
    fill_rect(c, x - 2, y - 2, w + 4, h + 4, yellow);
    fill_rect(c, x, y, w, h, blue);
}

void draw_balloon_icon(Canvas& c, int x, int y, std::uint8_t colour) {
    fill_ellipse(c, x, y, 5, 5, colour);
    fill_rect(c, x - 1, y - 3, 2, 2, yellow);
    draw_line(c, x, y + 5, x + 1, y + 12, yellow);
}

}  // namespace

Canvas draw_start_screen(const Canvas& panorama) {
    using namespace layout;
    Canvas c(screen_width * 4, screen_height);
    // Title and the pilot's name box.
    draw_text_outlined(c, 4, name_box_y, "SUNNY JET", yellow, red);
    draw_text(c, 88, name_box_y, "PILOT", green);
    frame_rect(c, name_box_x * 4, name_box_y, name_box_width * 4, text_height);
    fill_rect(c, name_box_x * 4, name_box_y, name_box_width * 4, text_height, yellow);
    draw_balloon_icon(c, 236, 8, red);
    draw_balloon_icon(c, 252, 6, green);
    draw_balloon_icon(c, 268, 9, yellow);
    fill_polygon(c, {{290.0, 4.0}, {293.0, 10.0}, {300.0, 10.0}, {294.0, 14.0}, {297.0, 20.0}, {290.0, 16.0},
                     {283.0, 20.0}, {286.0, 14.0}, {280.0, 10.0}, {287.0, 10.0}},
                 yellow);

    // The play field's window, showing the first tile of the scenery.
    frame_rect(c, playfield_x * 4, playfield_y, playfield_width * 4, playfield_height);
    for (int y = 0; y < playfield_height; ++y)
        for (int x = 0; x < playfield_width * 4; ++x) c.set(playfield_x * 4 + x, playfield_y + y, panorama.at(x, y));

    // The fuel gauge, full: used steps turn green into red.
    const int gauge_width = gauge_right_pixel - gauge_left_pixel + 1;
    const int gauge_height = gauge_bottom - gauge_top + 1;
    draw_text(c, 76, gauge_top, "FUEL", yellow);
    frame_rect(c, gauge_left_pixel, gauge_top, gauge_width, gauge_height);
    fill_rect(c, gauge_left_pixel, gauge_top, gauge_width, gauge_height, gauge_full_colour);
    draw_text(c, gauge_left_pixel - 14, gauge_top + 1, "E", red);
    draw_text(c, gauge_right_pixel + 8, gauge_top + 1, "F", green);

    // The score, drawn by the game in colour 3 on colour 0.
    draw_text(c, 112, score_y, "SCORE", yellow);
    frame_rect(c, score_x * 4, score_y, score_width * 4, text_height);
    draw_text(c, score_x * 4, score_y, "00000", yellow);

    // Friends cheering at the sides of the panel.
    for (const auto& [who, x] : {std::pair{0, 24}, {3, 272}}) {
        fill_ellipse(c, x + 12, 168, 22, 22, green);
        paste(c, friend_figure(who, Pose::waving_step, green), x, 152);
    }
    return c;
}

Canvas draw_airport_scene() {
    using namespace layout;
    Canvas c(screen_width * 4, screen_height);
    fill_rect(c, 0, boarding_row, c.width, c.height - boarding_row, apron_colour);

    // The terminal and its tower, top left.
    fill_rect(c, 0, 40, 64, boarding_row - 40, yellow);
    fill_rect(c, 0, 36, 67, 4, red);
    draw_text(c, 4, 46, "AIRPORT", red);
    for (int x = 4; x < 60; x += 10) fill_rect(c, x, 60, 6, 10, blue);
    fill_rect(c, 24, 76, 16, 16, red);
    fill_rect(c, 31, 76, 2, 16, yellow);
    fill_rect(c, 8, 12, 14, 24, yellow);
    fill_rect(c, 4, 2, 22, 10, red);
    fill_rect(c, 6, 4, 18, 5, blue);
    draw_sun(c, 100, 18, 12);
    draw_cloud(c, 190, 14, 44);

    // The Sunny Jet parked with its door and stairs right above the boarding place at
    // byte column 40, where each friend stops.
    const Canvas plane = scaled(plane_picture(1).image, 2, 2);
    const Canvas mask = scaled(plane_picture(1).mask, 2, 2);
    const int door_middle = 65;
    const int px = boarding_x * 4 + passenger_width * 2 - door_middle, py = boarding_row - plane.height;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            if (mask.at(x, y) == blue) c.set(px + x, py + y, plane.at(x, y));
    fill_rect(c, px + 62, py + 13, 7, 12, red);
    fill_rect(c, px + 63, py + 14, 5, 10, blue);
    for (int step = 0; step < 4; ++step)
        fill_rect(c, px + 66 + step * 3, py + 24 + step * 2, 6, 2, yellow);
    draw_line(c, px + 68, py + 18, px + 80, py + 26, red);

    // Waiting spots under the six places, flowers and a fence along the bottom.
    for (int i = 0; i < 6; ++i)
        fill_ellipse(c, (place_spacing * i + passenger_width / 2.0) * 4, place_y + passenger_height + 2, 12, 2, yellow);
    for (int x = 4; x < 216; x += 12) draw_flower(c, x, 199, x % 24 == 4 ? red : yellow);
    draw_fence(c, 224, 199, 92);
    // A welcome board on two posts, right of the walking paths.
    fill_rect(c, 236, 150, 3, 30, yellow);
    fill_rect(c, 300, 150, 3, 30, yellow);
    fill_rect(c, 226, 108, 88, 46, red);
    fill_rect(c, 228, 110, 84, 42, yellow);
    draw_text(c, 246, 114, "HAVE A", red);
    draw_text(c, 254, 126, "NICE", red);
    draw_text(c, 250, 138, "TRIP!", red);
    return c;
}

}  // namespace sunny_data
