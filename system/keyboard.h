#pragma once
#include <cstdint>

#include "system/program_build.h"

// Keyboard and joystick polling. Every input reaches callers as input_code.
namespace PROGRAM_NAMESPACE {

// The codes callers look for in input_code: ENTER (or a joystick button) and the
// arrows' scan codes, which the stick gives as well.
constexpr int16_t code_enter = 13;
constexpr int16_t code_up = 72;
constexpr int16_t code_down = 80;
constexpr int16_t code_left = 75;
constexpr int16_t code_right = 77;

extern int16_t input_code;
extern int16_t use_joystick;

int16_t poll_keyboard();
int16_t poll_joystick();
int16_t poll_input();
int16_t wait_key();
void flush_keyboard();

#if defined(PROGRAM_GAME)
// The random generator's two words (see game/random_numbers.h): each keyboard poll
// adds 1 to both.
extern uint32_t random_state;
extern uint32_t random_reserve;
#else
// The intro's one way out (see intro/intro_main.h); its keyboard poll calls it on ESC.
[[noreturn]] void finish_intro();
#endif

}  // namespace PROGRAM_NAMESPACE
