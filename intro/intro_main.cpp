#include "intro/intro_main.h"

#include "graphics/text.h"
#include "graphics/video_setup.h"
#include "intro/intro_screen.h"
#include "intro/menu.h"
#include "intro/title_animations.h"
#include "intro/verse.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/shutdown.h"
#include "system/speaker.h"
#include "system/speed_governor.h"

namespace intro {

PROGRAM_STATIC_TEXT(data_file_name, "KPX_AIRD.DB");

namespace {
constexpr int16_t text_mode = 2;
}  // namespace

void intro_main() {
    set_video_mode(text_mode);
    calibrate_speed();
    open_resources(data_file_name);
    // Setting arena_top back to here releases every picture and keeps the index.
    arena_mark = arena_top;
    title_animation_1();
    title_animation_2();
    show_verse();
    run_menu();
    finish_intro();
}

// The screen is left in graphics mode with the message, for the game that runs next.
void finish_intro() {
    setup_intro_screen(1);
    set_text_style(0xFFFF, 0, 0);
    draw_text_centered(100, "Loading... Please Wait.");
    speaker_off();
    close_resources();
    governor_off();
    exit_program(0);
}

}  // namespace intro
