#include "game/world_frame_step.h"

#include <cstddef>

#include "game/game_state.h"
#include "game/random_numbers.h"
#include "graphics/buffer_copies.h"
#include "graphics/screen_copies.h"
#include "system/speaker.h"

namespace game {

const std::array<int16_t, schedule_length> schedule_start{
    0,   140, 560, 420, 420, 560, 0,   350, 280, 350, 0,   140, 700, 560, 560, 0,
    280, 630, 420, 630, 350, 280, 560, 0,   700, 630, 700, 420, 280, 560, 140, 700};
const std::array<int16_t, schedule_length> schedule_end{
    420, 280, 630, 560, 560, 630, 140, 420, 350, 420, 140, 280, 770, 630, 630, 140,
    420, 700, 560, 700, 420, 420, 630, 140, 770, 700, 770, 490, 350, 630, 280, 770};

namespace {

// Puts back what was under a drawn object; a caught one is freed with it.
void erase_object(ObjectSlot& slot, pc::FarPtr save) {
    if (slot.state == slot_free) return;
    buffer_put_image(slot.x, slot.y, playfield, save);
    if (slot.state == slot_caught) slot.state = slot_free;
}

// Takes the next schedule entry when the last one has ended, and scrolls in one strip.
void scroll_scenery() {
    GameState& g = game_state;
    if (g.scenery_column == 0) {
        g.scenery_column = schedule_start[size_t(g.schedule_index)];
        g.scenery_end = schedule_end[size_t(g.schedule_index)];
    }
    scroll_playfield(playfield, scenery_strips[size_t(g.scenery_column)]);
    ++g.scenery_column;
    if (g.scenery_column == g.scenery_end) {
        g.scenery_column = 0;
        g.schedule_index = int16_t((g.schedule_index + 1) % schedule_length);
    }
}

// The old place is one column left of where the plane was drawn: the scroll has moved
// everything since.
void move_plane() {
    GameState& g = game_state;
    const size_t frame = size_t(g.plane_frame);
    move_sprite(g.plane_x, g.plane_y, int16_t(g.prev_x - 1), g.prev_y, playfield, plane_images[frame],
                plane_masks[frame], plane_work, plane_save);
    g.prev_x = g.plane_x;
    g.plane_probe = int16_t(probe_byte);
}

int16_t random_speed() { return int16_t(random_below(2) + 1); }

// The rising slot is refilled in the frame it becomes free, at the bottom right corner,
// the right edge or the bottom edge.
void spawn_rising(ObjectSlot& slot) {
    const uint16_t place = random_below(3);
    if (place == 0) {
        slot.x = 69;
        slot.dx = random_speed();
        slot.y = 88;
        slot.dy = random_speed();
    } else if (place == 1) {
        slot.x = 69;
        slot.dx = random_speed();
        slot.y = int16_t(random_below(60) + 20);
        slot.dy = 0;
    } else {
        slot.x = int16_t(random_below(20) + 20);
        slot.dx = 0;
        slot.y = 88;
        slot.dy = random_speed();
    }
    slot.kind = int16_t(random_below(2));
}

void step_rising() {
    ObjectSlot& slot = game_state.rising_slot;
    if (slot.state == slot_free) spawn_rising(slot);
    slot.frame = int16_t(1 - slot.frame);
    slot.y = int16_t(slot.y - slot.dy);
    slot.x = int16_t(slot.x - slot.dx);
    const size_t kind = size_t(slot.kind);
    const size_t frame = size_t(slot.frame);
    slot.state = draw_sprite(slot.x, slot.y, playfield, rising_images[kind][frame], rising_masks[kind][frame],
                             rising_work, rising_save);
}

// Above the top edge, drifting left or right; at level 3 a third are lightning, which
// runs along the top edge.
void spawn_falling(ObjectSlot& slot) {
    slot.kind = int16_t(game_state.level_index == 2 ? random_below(3) : random_below(2));
    if (slot.kind == lightning_kind) {
        slot.x = 60;
        slot.dx = 3;
        slot.dy = 0;
        slot.y = 0;
    } else {
        if (random_below(2) != 0) {
            slot.x = 69;
            slot.dx = random_speed();
        } else {
            slot.x = -6;
            slot.dx = int16_t(-1 - random_below(2));
        }
        slot.y = -16;
        slot.dy = random_speed();
    }
    slot.state = slot_shown;
}

void step_falling() {
    ObjectSlot& slot = game_state.falling_slot;
    if (slot.state == slot_free && random_below(10) != 0) spawn_falling(slot);
    if (slot.state == slot_free) return;
    slot.frame = int16_t(1 - slot.frame);
    slot.y = int16_t(slot.y + slot.dy);
    slot.x = int16_t(slot.x - slot.dx);
    const size_t kind = size_t(slot.kind);
    const size_t frame = size_t(slot.frame);
    slot.state = draw_sprite(slot.x, slot.y, playfield, falling_images[kind][frame], falling_masks[kind][frame],
                             falling_work, falling_save);
}

}  // namespace

void world_frame_step() {
    GameState& g = game_state;
    // Erased in the reverse order of drawing, so that where sprites overlap each save
    // goes back onto the very pixels it was taken from; the plane's old place is put
    // back by its move.
    erase_object(g.falling_slot, falling_save);
    erase_object(g.rising_slot, rising_save);
    scroll_scenery();
    // The probe is copied before the objects' draws sample again.
    move_plane();
    step_rising();
    step_falling();
    put_image(playfield_x, playfield_y, playfield);
    // The engine drones on into the next frame, a little off pitch every frame.
    set_tone(uint16_t(20000 + random_below(2000)));
    speaker_on();
    // Strip 0 has just come in: an airport entry has begun.
    if (g.scenery_column == 1) g.landing_armed = 1;
}

}  // namespace game
