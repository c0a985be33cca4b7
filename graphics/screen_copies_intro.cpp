#include "graphics/screen_copies.h"

// The intro's form of put_image: its build leaves the interrupt flag alone.
namespace PROGRAM_NAMESPACE {

void put_image(int16_t x, int16_t y, pc::FarPtr record) { copy_rows_to_screen(x, y, record); }

}  // namespace PROGRAM_NAMESPACE
