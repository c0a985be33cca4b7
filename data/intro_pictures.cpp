#include "data/intro_pictures.h"

#include <stdexcept>

#include "data/layout.h"
#include "data/passengers.h"
#include "data/plane.h"
#include "data/shapes.h"

namespace sunny_data {

namespace {

constexpr int title_scale = 3;
constexpr int title_rows = 8 * title_scale + 2;

// A title word with a one-pixel outline, clear of the picture's edge all round, and a
// blank trailing edge: the word wipes out its own trail as it slides (margin_left for
// a word that moves right and down, otherwise right and bottom margins for one that
// moves left and up).
Canvas title_word(const char* word, std::uint8_t ink, std::uint8_t outline, bool margin_left) {
    const int text_pixels = text_width(word, title_scale) + 2;
    const int width = (text_pixels + 4 + 1 + 3) / 4 * 4;
    Canvas c(width, title_rows + 1);
    const int x = margin_left ? width - text_pixels - 1 : 2;
    const int y = 2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) draw_text(c, x + dx, y + dy, word, outline, title_scale);
    draw_text(c, x, y, word, ink, title_scale);
    return c;
}

Canvas sunny_word(int look) {
    constexpr std::uint8_t inks[3][2] = {{yellow, red}, {red, yellow}, {green, red}};
    return title_word("SUNNY", inks[look][0], inks[look][1], false);
}

Canvas jet_word(int look) {
    constexpr std::uint8_t inks[3][2] = {{yellow, red}, {red, yellow}, {green, yellow}};
    return title_word("JET", inks[look][0], inks[look][1], true);
}

Canvas big_jet(int scale, bool facing_left) {
    Canvas jet(layout::plane_width * 4 * scale, layout::plane_height * scale);
    const Canvas body = scaled(plane_picture(0).image, scale, scale);
    paste(jet, body, 0, 0);
    return facing_left ? mirrored(jet) : jet;
}

void draw_town_skyline(Canvas& c, int base) {
    fill_rect(c, 0, base, c.width, c.height - base, green);
    // The little hill the friends wave from.
    fill_ellipse(c, 110, base + 8, 58, 24, green);
    draw_flower(c, 122, base - 9, red);
    draw_flower(c, 156, base - 4, yellow);
    draw_house(c, 6, base, 30, 22, red, yellow);
    draw_round_tree(c, 50, base, 34);
    draw_pine_tree(c, 90, base, 38);
    // Right of column 72, where picture 3 is uncovered over the backdrop.
    draw_house(c, 297, base, 20, 20, yellow, red);
    for (int x = 8; x < c.width; x += 14) draw_flower(c, x, base + 16 + (x % 3) * 3, x % 28 == 8 ? red : yellow);
}

// Picture 0: the sky the title words slide across, sun, clouds and town.
Canvas backdrop() {
    Canvas c(layout::screen_width * 4, layout::screen_height);
    draw_sun(c, 34, 24, 16);
    draw_cloud(c, 120, 6, 56);
    draw_cloud(c, 236, 14, 64);
    const char* line = "THE TEENY FRIENDS PRESENT";
    draw_text(c, (c.width - text_width(line)) / 2, 38, line, green);
    draw_town_skyline(c, 172);
    draw_round_tree(c, 166, 172, 46);
    return c;
}

// A picture the first animation puts over the backdrop to stay starts as the
// backdrop it covers, so that only its figure shows.
Canvas over_backdrop(layout::Place place, int width, int height) {
    Canvas c(width, height);
    paste(c, backdrop(), -place.x * 4, -place.y);
    return c;
}

// Picture 3: the jet over a cloud, uncovered from the right.
Canvas jet_over_cloud() {
    Canvas c = over_backdrop(layout::uncovered_place, 27 * 4, 62);
    draw_cloud(c, 12, 26, 84);
    paste(c, big_jet(2, false), 10, 6, blue);
    for (const auto& [x, y] : {std::pair{4, 8}, {100, 12}, {60, 3}, {100, 44}}) {
        fill_rect(c, x, y - 2, 1, 5, yellow);
        fill_rect(c, x - 2, y, 5, 1, yellow);
    }
    return c;
}

// Picture 4: three friends waving hello from the little hill, the pine between two
// of them.
Canvas friends_waving() {
    Canvas c = over_backdrop(layout::friends_place, 24 * 4, 36);
    for (int i = 0; i < 3; ++i) paste(c, friend_figure(i * 2 + 1, Pose::waving_step, green), 2 + i * 34, 2, green);
    return c;
}

Canvas small_balloon() {
    Canvas c = over_backdrop(layout::balloon_place, 16, title_rows + 1);
    fill_ellipse(c, 8, 8, 6, 7, red);
    fill_rect(c, 5, 4, 2, 3, yellow);
    fill_rect(c, 7, 15, 3, 2, red);
    draw_line(c, 8, 17, 7, 24, yellow);
    return c;
}

Canvas small_star() {
    Canvas c = over_backdrop(layout::star_place, 16, 16);
    fill_polygon(c, {{8.0, 1.0}, {9.8, 6.2}, {15.0, 6.2}, {10.8, 9.4}, {12.4, 15.0}, {8.0, 11.6}, {3.6, 15.0},
                     {5.2, 9.4}, {1.0, 6.2}, {6.2, 6.2}},
                 yellow);
    return c;
}

// The banner's words. The font's apostrophe would stand alone in an 8-pixel cell
// between the T and the S; this one is two pixels wide and hugs the T.
void draw_banner_words(Canvas& c, int x, int y, std::uint8_t ink) {
    draw_text(c, x, y, "LET", ink);
    fill_rect(c, x + 23, y, 2, 2, ink);
    c.set(x + 23, y + 2, ink);
    draw_text(c, x + 26, y, "S FLY", ink);
}

// Pictures 11 and 12: the jet flying left with a banner. Its right four
// byte columns stay blank: it moves four columns a step.
Canvas jet_with_banner(int frame) {
    Canvas c(50 * 4, 36);
    paste(c, big_jet(2, true), 2, 2, blue);
    if (frame == 1) {
        fill_rect(c, 90, 17, 3, 3, yellow);
        fill_rect(c, 92, 16, 2, 5, red);
    }
    draw_line(c, 90, 18, 100, 14 + frame * 4, yellow);
    const int bx = 100, bw = 80;
    for (int x = 0; x < bw; ++x) {
        const int wave = ((x / 10 + frame) % 2 == 0) ? 0 : 1;
        fill_rect(c, bx + x, 6 + wave, 1, 20, yellow);
        c.set(bx + x, 5 + wave, red);
        c.set(bx + x, 26 + wave, red);
    }
    draw_banner_words(c, bx + 8, 13, red);
    return c;
}

// Picture 13: the closing picture, everybody at the airfield.
Canvas closing_picture() {
    Canvas c(layout::screen_width * 4, layout::screen_height);
    draw_sun(c, 272, 96, 16);
    draw_cloud(c, 14, 104, 50);
    draw_text_outlined(c, (c.width - text_width("SUNNY JET", 4)) / 2, 14, "SUNNY JET", yellow, red, 4);
    const Canvas jet = big_jet(3, false);
    paste(c, jet, (c.width - jet.width) / 2, 64, blue);
    draw_town_skyline(c, 160);
    for (int i = 0; i < friend_count; ++i)
        paste(c, friend_figure(i, i % 2 == 0 ? Pose::waving_step : Pose::standing, green), 70 + i * 30, 157, green);
    const char* line = "HAVE A HAPPY FLIGHT!";
    fill_rect(c, 0, 190, c.width, 10, green);
    draw_text(c, (c.width - text_width(line)) / 2, 191, line, yellow);
    return c;
}

}  // namespace

Canvas intro_picture(int number) {
    switch (number) {
        case 0: return backdrop();
        case 1: return sunny_word(0);
        case 2: return jet_word(0);
        case 3: return jet_over_cloud();
        case 4: return friends_waving();
        case 5: return small_balloon();
        case 6: return small_star();
        case 7: return sunny_word(1);
        case 8: return jet_word(1);
        case 9: return sunny_word(2);
        case 10: return jet_word(2);
        case 11: return jet_with_banner(0);
        case 12: return jet_with_banner(1);
        case 13: return closing_picture();
    }
    throw std::out_of_range("no intro picture with that number");
}

}  // namespace sunny_data
