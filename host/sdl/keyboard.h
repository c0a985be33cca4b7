#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "host/shared/host_key.h"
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
// The keys the host keeps, with any modifier: F8 and F9 the volume a step down and up,
// Pause, Tab held for fast-forward; and Shift, Ctrl, Alt, the logo keys and the locks,
// which type nothing by themselves. Browsers leave F8 and F9 alone, unlike F10.
host_shared::HostKey host_key(SDL_Keycode key);

}  // namespace sdl_host
