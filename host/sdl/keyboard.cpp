#include "host/sdl/keyboard.h"

#include "pc/host_contract.h"

namespace sdl_host {

namespace {

bool alt_held(uint16_t modifiers) { return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0; }

pc::Shift shift_of(uint16_t modifiers) {
    return pc::shift_state((modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0, alt_held(modifiers));
}

std::optional<pc::ExtendedKey> extended_key(SDL_Keycode key) {
    using pc::ExtendedKey;
    if (key >= SDLK_F1 && key <= SDLK_F12) return ExtendedKey(int(ExtendedKey::f1) + (key - SDLK_F1));
    switch (key) {
        case SDLK_UP: return ExtendedKey::up;
        case SDLK_DOWN: return ExtendedKey::down;
        case SDLK_LEFT: return ExtendedKey::left;
        case SDLK_RIGHT: return ExtendedKey::right;
        case SDLK_HOME: return ExtendedKey::home;
        case SDLK_END: return ExtendedKey::end;
        case SDLK_PAGEUP: return ExtendedKey::page_up;
        case SDLK_PAGEDOWN: return ExtendedKey::page_down;
        case SDLK_INSERT: return ExtendedKey::insert;
        case SDLK_DELETE: return ExtendedKey::del;
        default: return std::nullopt;
    }
}

// The keypad's navigation keys, which it gives with NumLock off; with NumLock on (or
// Shift with it off) they type digits, which come as text.
std::optional<pc::ExtendedKey> keypad_key(SDL_Keycode key) {
    using pc::ExtendedKey;
    switch (key) {
        case SDLK_KP_8: return ExtendedKey::up;
        case SDLK_KP_2: return ExtendedKey::down;
        case SDLK_KP_4: return ExtendedKey::left;
        case SDLK_KP_6: return ExtendedKey::right;
        case SDLK_KP_7: return ExtendedKey::home;
        case SDLK_KP_1: return ExtendedKey::end;
        case SDLK_KP_9: return ExtendedKey::page_up;
        case SDLK_KP_3: return ExtendedKey::page_down;
        case SDLK_KP_0: return ExtendedKey::insert;
        case SDLK_KP_PERIOD: return ExtendedKey::del;
        case SDLK_KP_5: return ExtendedKey::keypad_5;
        default: return std::nullopt;
    }
}

pc::KeyPress press_of(SDL_Keycode key, uint16_t modifiers) {
    using Kind = pc::KeyPress::Kind;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return {Kind::enter};
        case SDLK_ESCAPE: return {Kind::escape};
        case SDLK_BACKSPACE: return {Kind::backspace};
        case SDLK_TAB: return {Kind::tab};
        default: break;
    }
    if (const auto k = extended_key(key)) return {Kind::extended, *k};
    if (const auto k = keypad_key(key)) {
        const bool digit = ((modifiers & KMOD_NUM) != 0) != ((modifiers & KMOD_SHIFT) != 0);
        return {Kind::keypad, *k, 0, digit};
    }
    if (key >= 0 && key < 0x80) return {Kind::character, pc::ExtendedKey::f1, char(key)};
    return {};
}

}  // namespace

std::optional<KeyStroke> key_for_press(SDL_Keycode key, uint16_t modifiers) {
    return pc::key_stroke(press_of(key, modifiers), shift_of(modifiers));
}

std::vector<KeyStroke> keys_for_text(const char* utf8, uint16_t modifiers) {
    if (alt_held(modifiers)) return {};
    return pc::text_strokes(utf8);
}

bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt_held(modifiers);
}

// Deliberate change: F8, F9, Pause and Tab never reach the programs: the volume keys,
// the pause and fast-forward are the host's, so none of them can type into a field or
// answer a question (on the PC the scan codes of F8 and F9 typed "B" and "C" into the
// name, and Tab typed nothing the programs use).
host_shared::HostKey host_key(SDL_Keycode key) {
    using host_shared::HostKey;
    switch (key) {
        case SDLK_F8: return HostKey::quieter;
        case SDLK_F9: return HostKey::louder;
        case SDLK_PAUSE: return HostKey::pause;
        case SDLK_TAB: return HostKey::fast_forward;
        case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
        case SDLK_LGUI: case SDLK_RGUI: case SDLK_MODE: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR:
        case SDLK_SCROLLLOCK: return HostKey::modifier;
        default: return HostKey::other;
    }
}

}  // namespace sdl_host
