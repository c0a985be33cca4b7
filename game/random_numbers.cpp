#include "game/random_numbers.h"

#include "pc/memory.h"
#include "system/program_globals.h"

namespace game {

PROGRAM_GLOBAL(uint32_t, random_state, 0);
PROGRAM_GLOBAL(uint32_t, random_reserve, 0);

namespace {

// A word of the BIOS data area, sign-extended to 32 bits.
uint32_t signed_bios_word(uint16_t offset) {
    return uint32_t(int32_t(int16_t(pc::peek_word({offset, pc::bios_data_segment}))));
}

}  // namespace

void seed_random() {
    random_state = signed_bios_word(pc::bios_tick_count_offset);
    random_reserve = signed_bios_word(pc::bios_tick_count_offset + 2);
}

uint16_t random_below(uint16_t n) {
    if (random_state == 0) random_state = random_reserve;
    random_state = random_state * 3141592621u + 1;
    const uint32_t r = (random_state >> 8) & 0xFF;
    return uint16_t((uint32_t(n) * r) >> 8);
}

}  // namespace game
