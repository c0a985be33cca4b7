/*
 * Sorts an SDL key and its modifiers into one kind of key press. The tests in key_press run from
 * the specific to the general: named keys, keypad, Pause and modifiers, then plain ASCII codes. No
 * state is kept, so each result depends on the arguments alone.
 */
#include "host/sdl/keyboard.h"

namespace sdl_host {

namespace {

// SDL reports AltGr as KMOD_MODE; while that is set, even a real Alt held with it does not count.
bool alt_held(uint16_t modifiers) { return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0; }

// The keys with codes of their own.
std::optional<pc::Key> named_key(SDL_Keycode key) {
    using pc::Key;
    // Relies on both sets of F-key codes running in sequence: SDLK_F3 is 2 past SDLK_F1, so it
    // gives f1 + 2.
    if (key >= SDLK_F1 && key <= SDLK_F12) return Key(int(Key::f1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP: return Key::up;
        case SDLK_DOWN: return Key::down;
        case SDLK_LEFT: return Key::left;
        case SDLK_RIGHT: return Key::right;
        case SDLK_HOME: return Key::home;
        case SDLK_END: return Key::end;
        case SDLK_PAGEUP: return Key::page_up;
        case SDLK_PAGEDOWN: return Key::page_down;
        case SDLK_INSERT: return Key::insert;
        case SDLK_DELETE: return Key::del;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::enter;
        case SDLK_ESCAPE: return Key::escape;
        case SDLK_BACKSPACE: return Key::backspace;
        case SDLK_TAB: return Key::tab;
        default: return std::nullopt;
    }
}

// The keypad's navigation keys, which it gives with NumLock off; with NumLock on (or
// Shift with it off) they type digits, which come as text.
std::optional<pc::Key> keypad_key(SDL_Keycode key) {
    using pc::Key;
    switch (key) {
        case SDLK_KP_8: return Key::up;
        case SDLK_KP_2: return Key::down;
        case SDLK_KP_4: return Key::left;
        case SDLK_KP_6: return Key::right;
        case SDLK_KP_7: return Key::home;
        case SDLK_KP_1: return Key::end;
        case SDLK_KP_9: return Key::page_up;
        case SDLK_KP_3: return Key::page_down;
        case SDLK_KP_0: return Key::insert;
        case SDLK_KP_PERIOD: return Key::del;
        case SDLK_KP_5: return Key::keypad_5;
        default: return std::nullopt;
    }
}

}  // namespace

pc::Shift shift_of(uint16_t modifiers) {
    return pc::shift_state((modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0, alt_held(modifiers));
}

host_shared::KeyPress key_press(SDL_Keycode key, uint16_t modifiers) {
    using Kind = host_shared::KeyPress::Kind;
    // Has to come before the ASCII test below: Tab (9), Enter (13), Escape (27) and Delete (127)
    // are under 0x80 and would otherwise pass as characters.
    if (const auto k = named_key(key)) return {Kind::named, *k};
    if (const auto k = keypad_key(key)) {
        // NumLock and Shift cancel each other: either alone makes keypad 8 a digit, while both or
        // neither leave it as up.
        const bool digit = ((modifiers & KMOD_NUM) != 0) != ((modifiers & KMOD_SHIFT) != 0);
        return {Kind::keypad, *k, 0, digit};
    }
    switch (key) {
        case SDLK_PAUSE: return {Kind::pause};
        case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
        case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK: return {Kind::modifier};
        default: break;
    }
    // SDL sets a high bit in the codes of keys without a character, so they fail this test.
    // Letters come in lower case whatever Shift is, since the modifiers are not applied here.
    if (key >= 0 && key < 0x80) return {Kind::character, {}, char(key)};
    // Keys outside all these groups, such as Print Screen or a non-ASCII letter, give a default
    // KeyPress.
    return {};
}

bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers) {
    // Takes the keypad's Enter too, and goes through alt_held so that AltGr+Enter does not switch
    // the screen.
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt_held(modifiers);
}

}  // namespace sdl_host
