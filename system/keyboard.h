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
// What each program's poll_keyboard acts on: ESC, and F1 (scan code 3Bh after the 00h)
// and ";" alike; F2 and "<" alike.
constexpr int16_t code_esc = 27;
constexpr int16_t code_f1 = 0x3B;
constexpr int16_t code_f2 = 0x3C;

// Game port bits of joystick A's buttons; a pressed button reads 0.
constexpr uint8_t button_1_bit = 0x10;
constexpr uint8_t button_2_bit = 0x20;

extern int16_t input_code;
extern int16_t use_joystick;

// DOS direct console input: the waiting character, or 0 when none is; no wait, no
// echo, no Ctrl-C check. An extended key gives 0 now and its scan code next time.
uint8_t read_console();
// input_code where a letter or a digit is awaited: 0 when it is an extended key's scan
// code (read by the keyboard poll that set it).
int16_t typed_character();
// Each program has its own: the game's and the intro's keys differ, and only the game
// stirs its random numbers (in the program's folder).
int16_t poll_keyboard();
// Each program has its own form (poll_joystick_game.cpp, poll_joystick_intro.cpp).
int16_t poll_joystick();
int16_t poll_input();
int16_t wait_key();
void flush_keyboard();

}  // namespace PROGRAM_NAMESPACE
