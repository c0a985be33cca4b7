#pragma once
#include <SDL.h>

#include <cstdint>

#include "host/shared/key_press.h"
#include "pc/host_contract.h"

// The desktop's keyboard as a US PC's: SDL's keys and modifiers as the host's one form of
// a key press, which the shared loop turns into what DOS function 06h returns.
namespace sdl_host {

// A key by SDL's name for it, with the modifiers held (NumLock decides the keypad).
host_shared::KeyPress key_press(SDL_Keycode key, uint16_t modifiers);
// Shift, Ctrl or Alt as the BIOS decides; AltGr is no Alt.
pc::Shift shift_of(uint16_t modifiers);
// Alt+Enter belongs to the host: it switches fullscreen on and off.
bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers);

}  // namespace sdl_host
