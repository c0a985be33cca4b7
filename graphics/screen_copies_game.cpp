#include "graphics/screen_copies.h"

#include "pc/clock.h"

// The game's form of put_image: no tick comes in the middle of a picture.
namespace PROGRAM_NAMESPACE {

void put_image(int16_t x, int16_t y, pc::FarPtr record) {
    pc::disable_interrupts();
    copy_rows_to_screen(x, y, record);
    pc::enable_interrupts();
}

}  // namespace PROGRAM_NAMESPACE
