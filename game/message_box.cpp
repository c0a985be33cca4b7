#include "game/message_box.h"

#include <cstdint>

#include "game/game_state.h"
#include "graphics/image_record.h"
#include "graphics/screen_copies.h"
#include "graphics/text.h"
#include "pc/waiting_for.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "system/speaker.h"

namespace game {

namespace {

constexpr int16_t box_x = 40;
constexpr int16_t box_y = 0;
constexpr int16_t box_width = 40;
constexpr int16_t box_height = 96;
constexpr uint8_t box_fill = 0xAA;

}  // namespace

// The screen under the box, and the one-row record the fill is drawn with.
PROGRAM_STATIC_AREA(box_save, image_header_size + box_width * box_height);
PROGRAM_STATIC_AREA(box_scratch, image_header_size + box_width);

void message_box(const char* pair) {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::message);
    speaker_off();
    save_and_fill_rect(box_x, box_y, box_width, box_height, box_fill, box_save, box_scratch);
    set_text_style(0xFFFF, 0xAAAA, 0);
    draw_text(41, 4, game_state.player_name);
    const int16_t first_length = draw_text_centered(30, pair);
    draw_text_centered(55, pair + first_length + 1);
    draw_text(41, 84, "Press ENTER To Play");
    while (wait_key() != code_enter) {
    }
    put_image(box_x, box_y, box_save);
}

}  // namespace game
