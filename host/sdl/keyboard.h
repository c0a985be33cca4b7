#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/host_contract.h"

// The keyboard of a US PC as DOS function 06h reads it: the desktop's key presses and
// typed text become the (character, scan code) pairs that the BIOS keeps.
namespace sdl_host {

using pc::KeyStroke;

// A key press, as host_shared::key_stroke gives it.
std::optional<KeyStroke> key_for_press(SDL_Keycode key, uint16_t modifiers);
// The characters of typed text that a US PC can type (20h to 7Eh); none while Alt is held,
// since Alt with a key gives its scan code instead.
std::vector<KeyStroke> keys_for_text(const char* utf8, uint16_t modifiers);
// Alt+Enter belongs to the host: it switches fullscreen on and off.
bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers);
// F8 and F9 belong to the host too, with any modifier: the volume a step down (-1) and
// up (+1); 0 for any other key. Browsers leave both alone, unlike F10.
int volume_change(SDL_Keycode key);
// Shift, Ctrl, Alt, the logo keys and the locks: held with a key, or switched, they type
// nothing by themselves.
bool is_modifier(SDL_Keycode key);

}  // namespace sdl_host
