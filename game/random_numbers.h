#pragma once
#include <cstdint>

// The game's one linear congruential generator, seeded from the BIOS tick count and
// stirred by every keyboard poll (game/poll_keyboard.cpp adds 1 to both words).
namespace game {

extern uint32_t random_state;
extern uint32_t random_reserve;

void seed_random();
// A number from 0 to n - 1: n x (bits 8 to 15 of the new state) / 256.
uint16_t random_below(uint16_t n);

}  // namespace game
