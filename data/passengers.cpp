#include "data/passengers.h"

#include "data/layout.h"

namespace sunny_data {

namespace {

struct Looks {
    std::uint8_t head, shirt, trousers, feet;
};

// Duck, piggy, penguin, bunny, bear, cat.
constexpr Looks looks[friend_count] = {
    {yellow, blue, red, red},  {red, yellow, blue, yellow}, {blue, blue, blue, red},
    {yellow, red, blue, red},  {red, blue, yellow, red},    {blue, red, yellow, yellow},
};

// The cat's head is the blue of the intro's sky: a red line round its ears and face
// keeps it on every background, sky, hill or airport.
void draw_outlined_cat_head(Canvas& c, std::uint8_t head, double cx, double cy) {
    Canvas shape(c.width, c.height, 0);
    fill_polygon(shape, {{4.0, 9.0}, {5.0, 1.0}, {11.0, 6.0}}, 1);
    fill_polygon(shape, {{20.0, 9.0}, {19.0, 1.0}, {13.0, 6.0}}, 1);
    fill_ellipse(shape, cx, cy, 8, 7, 1);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (shape.at(x, y) == 1) {
                c.set(x, y, head);
                continue;
            }
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
                if (shape.at(x + dx, y + dy) == 1) c.set(x, y, red);
        }
}

void draw_head(Canvas& c, int who, const Looks& l) {
    const double cx = 12, cy = 10;
    const std::uint8_t eye = l.head == blue ? yellow : blue;
    switch (who) {
        case 2:  // penguin: blue head, yellow face, red beak
            break;
        case 3:  // bunny: tall ears
            fill_ellipse(c, 8, 3, 2.5, 5, l.head);
            fill_ellipse(c, 16, 3, 2.5, 5, l.head);
            fill_rect(c, 8, 0, 1, 6, red);
            fill_rect(c, 16, 0, 1, 6, red);
            break;
        case 4:  // bear: round ears
            fill_ellipse(c, 5, 4, 3, 3, l.head);
            fill_ellipse(c, 19, 4, 3, 3, l.head);
            fill_ellipse(c, 5, 4, 1.5, 1.5, yellow);
            fill_ellipse(c, 19, 4, 1.5, 1.5, yellow);
            break;
        case 5:  // cat: pointed ears, all outlined, for a head of the sky's colour
            draw_outlined_cat_head(c, l.head, cx, cy);
            break;
        case 1:  // piggy: floppy ears
            fill_polygon(c, {{4.0, 7.0}, {5.0, 1.0}, {10.0, 4.0}}, l.head);
            fill_polygon(c, {{20.0, 7.0}, {19.0, 1.0}, {14.0, 4.0}}, l.head);
            break;
        default:  // duck: a tuft of feathers
            fill_rect(c, 11, 1, 2, 3, l.head);
            c.set(13, 1, l.head);
            break;
    }
    fill_ellipse(c, cx, cy, 8, 7, l.head);
    if (who == 2) fill_ellipse(c, cx, cy + 1, 6, 5, yellow);
    const std::uint8_t face_eye = who == 2 ? std::uint8_t{blue} : eye;
    fill_rect(c, 8, 8, 2, 2, face_eye);
    fill_rect(c, 14, 8, 2, 2, face_eye);
    switch (who) {
        case 0:
            fill_ellipse(c, cx, 13, 5, 2, red);
            fill_rect(c, 8, 13, 8, 1, yellow);
            break;
        case 1:
            fill_ellipse(c, cx, 12, 3, 2, yellow);
            c.set(11, 12, blue);
            c.set(13, 12, blue);
            break;
        case 2:
            fill_polygon(c, {{10.0, 11.0}, {14.0, 11.0}, {12.0, 14.0}}, red);
            break;
        case 3:
            fill_rect(c, 11, 11, 2, 1, red);
            fill_rect(c, 10, 13, 4, 1, red);
            break;
        case 4:
            fill_ellipse(c, cx, 13, 3.5, 2.5, yellow);
            fill_rect(c, 11, 12, 2, 1, blue);
            break;
        default:
            fill_rect(c, 11, 12, 2, 1, red);
            draw_line(c, 2, 11, 8, 12, yellow);
            draw_line(c, 16, 12, 22, 11, yellow);
            draw_line(c, 2, 14, 8, 13, yellow);
            draw_line(c, 16, 13, 22, 14, yellow);
            break;
    }
}

void draw_body(Canvas& c, int who, const Looks& l, Pose pose) {
    const std::uint8_t hand = l.head == l.shirt ? std::uint8_t{yellow} : l.head;
    // Torso, rounded at the shoulders.
    fill_rect(c, 7, 18, 10, 9, l.shirt);
    fill_rect(c, 6, 19, 12, 7, l.shirt);
    if (who == 2) fill_ellipse(c, 12, 22, 3, 4, yellow);  // the penguin's belly
    if (who == 4) {  // the bear's overall straps
        fill_rect(c, 8, 18, 1, 5, yellow);
        fill_rect(c, 15, 18, 1, 5, yellow);
    }
    if (who != 2 && who != 4) fill_rect(c, 11, 20, 2, 2, l.trousers);  // a button
    // Arms.
    fill_rect(c, 3, 19, 3, 6, l.shirt);
    fill_rect(c, 3, 25, 3, 2, hand);
    if (pose == Pose::waving_step) {
        fill_rect(c, 18, 13, 3, 6, l.shirt);
        fill_rect(c, 18, 11, 3, 2, hand);
    } else {
        fill_rect(c, 18, 19, 3, 6, l.shirt);
        fill_rect(c, 18, 25, 3, 2, hand);
    }
    if (pose == Pose::case_left || pose == Pose::case_right) {
        fill_rect(c, 17, 27, 7, 5, red);
        fill_rect(c, 18, 28, 5, 1, yellow);
        fill_rect(c, 19, 26, 3, 1, yellow);
    }
    // Legs: one foot lifted on a step.
    const int left_lift = pose == Pose::waving_step || pose == Pose::case_left ? 2 : 0;
    const int right_lift = pose == Pose::case_right ? 2 : 0;
    fill_rect(c, 8, 27, 3, 3 - left_lift, l.trousers);
    fill_rect(c, 13, 27, 3, 3 - right_lift, l.trousers);
    fill_rect(c, 7, 30 - left_lift, 5, 2, l.feet);
    fill_rect(c, 12, 30 - right_lift, 5, 2, l.feet);
}

}  // namespace

Canvas friend_figure(int friend_index, Pose pose, std::uint8_t background) {
    Canvas c(figure_width, figure_height, background);
    const Looks& l = looks[friend_index];
    draw_body(c, friend_index, l, pose);
    draw_head(c, friend_index, l);
    return c;
}

Canvas passenger_picture(int friend_index, Pose pose, std::uint8_t ground) {
    Canvas c(layout::passenger_width * 4, layout::passenger_height, ground);
    paste(c, friend_figure(friend_index, pose, ground), 4, layout::walk_margin_rows);
    return c;
}

}  // namespace sunny_data
