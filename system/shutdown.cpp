#include "system/shutdown.h"

#include "graphics/video_setup.h"
#include "pc/software_interrupt.h"
#include "resources/resource_file.h"
#include "system/registers.h"
#include "system/speaker.h"
#include "system/speed_governor.h"
#if defined(PROGRAM_GAME)
#include "resources/block_table.h"
#endif

namespace PROGRAM_NAMESPACE {

namespace {
constexpr int16_t text_mode = 2;
}  // namespace

void restore_machine() {
    speaker_off();
    close_resources();
#if defined(PROGRAM_GAME)
    free_all_blocks();
#endif
    governor_off();
    set_video_mode(text_mode);
}

void exit_program(uint8_t code) {
    register_set.ax = pc::make_word(0x4C, code);
    pc::system_interrupt(0x21, register_set, register_set);
    // DOS function 4Ch does not come back.
    __builtin_unreachable();
}

#if defined(PROGRAM_GAME)
void quit_game() {
    restore_machine();
    exit_program(0);
}
#endif

}  // namespace PROGRAM_NAMESPACE
