#include "intro/title_animations.h"

#include <array>
#include <cstddef>

#include "graphics/screen_copies.h"
#include "graphics/video_setup.h"
#include "intro/image_parts.h"
#include "intro/intro_screen.h"
#include "intro/intro_waits.h"
#include "intro/title_tunes.h"
#include "resources/checked_pictures.h"
#include "resources/resource_arena.h"
#include "system/data_file_format.h"
#include "system/speaker.h"
#include "system/tune_player.h"

namespace intro {

namespace {

namespace resource = data_file_format::resource;

// Picture 3 is uncovered one byte column at a time, right to left.
constexpr int16_t uncovered_columns = 27;
constexpr int16_t uncovered_lines = 62;

// Deliberate change: each picture is checked against the places it is put, so that no
// put leaves the screen or its record.
constexpr std::array<PictureRole, resource::first_animation_count> first_animation_roles{
    full_screen_role("the backdrop"),
    role_put_up_to("the figure from the right", 2, 80),
    role_put_up_to("the figure from the left", 43, 64),
    PictureRole{"the uncovered picture", uncovered_columns, 0x7FFF, uncovered_lines, 0x7FFF, 1, 0xFFFF,
                "is smaller than the part that is uncovered"},
    role_put_up_to("a still picture", 15, 140),
    role_put_up_to("a still picture", 74, 65),
    role_put_up_to("a still picture", 39, 80),
    role_put_up_to("a frame of the figure from the right", 2, 65),
    role_put_up_to("a frame of the figure from the left", 43, 64),
    role_put_up_to("a frame of the figure from the right", 2, 65),
    role_put_up_to("a frame of the figure from the left", 43, 64),
};
// The clipped put cuts one edge per axis, so it takes no picture larger than the screen.
constexpr PictureRole crossing_role{"a frame of the crossing figure", 1, 80, 1, 199, 1, 0xFFFF,
                                    "is larger than the screen"};

}  // namespace

void title_animation_1() {
    // Picture n is resource first_animation + n.
    std::array<pc::FarPtr, resource::first_animation_count> picture{};
    for (int16_t n = 0; n < resource::first_animation_count; ++n) {
        picture[size_t(n)] = load_picture(int16_t(resource::first_animation + n), first_animation_roles[size_t(n)]);
    }

    setup_intro_screen(1);
    put_image(0, 0, picture[0]);

    // Picture 2 slides right from column -34 to 43, picture 1 left from 79 to 2; each
    // covers its last place, its blank trailing margin wiping what it leaves.
    for (int16_t i = 0; i < 78; ++i) {
        put_image_clipped(int16_t(i - 34), 49, picture[2]);
        put_image_clipped(int16_t(79 - i), 80, picture[1]);
        play_tune_for(15, 150);
    }
    // They meet: picture 2 comes down to line 64, picture 1 up to line 65.
    for (int16_t i = 0; i < 16; ++i) {
        put_image(43, int16_t(49 + i), picture[2]);
        put_image(2, int16_t(80 - i), picture[1]);
        play_tune_for(15, 150);
    }
    put_image(74, 65, picture[5]);
    put_image(39, 80, picture[6]);

    // Picture 3 is uncovered from its right edge to its left, one byte column a step.
    for (int16_t i = 0; i < uncovered_columns; ++i) {
        put_image_part(int16_t(72 - i), 110, int16_t(uncovered_columns - 1 - i), 0, 1, uncovered_lines, picture[3]);
        play_tune_for(30, 200);
    }
    put_image(15, 140, picture[4]);

    // Each marked note, and the tune's end, switches both figures to their other frame:
    // 10 and 9, then 8 and 7, in turn.
    size_t frame_a = 8;
    size_t frame_b = 7;
    while (tune_note != 0) {
        while (tune_note != 0 && tune_marker == 0) {
            tune_step();
            spin_delay(300);
        }
        tune_marker = 0;
        frame_a ^= 2;
        put_image(43, 64, picture[frame_a]);
        frame_b ^= 14;
        put_image(2, 65, picture[frame_b]);
    }

    put_image(43, 64, picture[2]);
    put_image(2, 65, picture[1]);
    long_delay(3);
}

void title_animation_2() {
    arena_top = arena_mark;
    const std::array<pc::FarPtr, 2> frame{load_picture(resource::crossing_frames, crossing_role),
                                           load_picture(int16_t(resource::crossing_frames + 1), crossing_role)};

    setup_intro_screen(1);
    select_tune(title_tune_2);

    // Four byte columns a step, out over the left edge. Every x here is odd, so the
    // frame switches at every step.
    size_t k = 0;
    for (int16_t x = 79; x > -62; x = int16_t(x - 4)) {
        put_image_clipped(x, 80, frame[k]);
        if (x % 10 != 0) k ^= 1;
        play_tune_for(100, 200);
    }
    // The crossing outlasts the tune, which has started again: let it play to its end.
    play_tune_to_end(300);

    arena_top = arena_mark;
    const pc::FarPtr closing = load_picture(resource::closing_picture, full_screen_role("the closing picture"));
    // Drawn over what the crossing left, without clearing the screen.
    set_background(1);
    put_image(0, 0, closing);
    long_delay(6);
}

}  // namespace intro
