#include "game/new_game_setup.h"

#include <cstddef>

#include "game/game_state.h"
#include "game/picture_checks.h"
#include "game/reset_screen.h"
#include "graphics/buffer_copies.h"
#include "graphics/screen_copies.h"
#include "graphics/text.h"
#include "resources/block_table.h"
#include "system/data_file_format.h"

namespace game {

namespace {

namespace resource = data_file_format::resource;

// Two pictures of one kind, then their two masks, in resource order.
void load_pair(int16_t first, const PictureRole& role, PicturePair& images, PicturePair& masks) {
    images[0] = load_picture(first, role);
    images[1] = load_picture(int16_t(first + 1), role);
    masks[0] = load_mask(int16_t(first + 2), images[0]);
    masks[1] = load_mask(int16_t(first + 3), images[1]);
}

}  // namespace

void new_game_setup() {
    const pc::FarPtr start_picture = load_picture(resource::start_picture, full_screen_picture);
    reset_screen();
    put_image(0, 0, start_picture);
    free_block(start_picture);

    ink = 0;
    paper = 0xFFFF;
    ink_toggle = 0;
    paper_toggle = 0;
    draw_text(33, 8, game_state.player_name);

    load_pair(resource::plane, plane_picture, plane_images, plane_masks);
    for (int16_t kind = 0; kind <= lightning_kind; ++kind) {
        if (kind != lightning_kind) {
            load_pair(int16_t(resource::rising + 4 * kind), rising_picture, rising_images[size_t(kind)],
                      rising_masks[size_t(kind)]);
        }
        load_pair(int16_t(resource::falling + 4 * kind), falling_picture, falling_images[size_t(kind)],
                  falling_masks[size_t(kind)]);
    }
    for (int16_t strip = 0; strip < scenery_strip_count; ++strip) {
        scenery_strips[size_t(strip)] = load_picture(int16_t(resource::first_strip + strip), scenery_strip);
    }

    get_image(playfield_x, playfield_y, playfield_width, playfield_height, playfield);

    plane_work = alloc_block(plane_buffer_size);
    plane_save = alloc_block(plane_buffer_size);
    rising_work = alloc_block(rising_buffer_size);
    rising_save = alloc_block(rising_buffer_size);
    falling_work = alloc_block(falling_buffer_size);
    falling_save = alloc_block(falling_buffer_size);

    // On the ground at the airport: the first frame's touch-down boards the first passenger.
    GameState& g = game_state;
    g.plane_frame = 1;
    g.plane_x = g.prev_x = 30;
    g.plane_y = g.prev_y = 88;
    draw_sprite(g.plane_x, g.plane_y, playfield, plane_images[1], plane_masks[1], plane_work, plane_save);
    put_image(playfield_x, playfield_y, playfield);

    g.scenery_column = first_scenery_column;
    g.scenery_end = first_scenery_end;
    g.schedule_index = 0;
}

}  // namespace game
