#pragma once
#include <cstdint>

// The intro's two waits of its own.
namespace intro {

// Flushes the keyboard, then polls the keyboard alone until a code comes; returns it.
int16_t wait_keyboard();
// Steps the tune, with a spin delay after each step, until it reaches its end.
void play_tune_to_end(uint16_t delay);

}  // namespace intro
