#include "host/sdl/keyboard.h"

#include "pc/host_contract.h"

namespace sdl_host {

namespace {

bool alt_held(uint16_t modifiers) { return (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_MODE) == 0; }

// Alt before Ctrl before Shift, as the BIOS decides.
pc::Shift shift_of(uint16_t modifiers) {
    if (alt_held(modifiers)) return pc::Shift::alt;
    if (modifiers & KMOD_CTRL) return pc::Shift::ctrl;
    if (modifiers & KMOD_SHIFT) return pc::Shift::shift;
    return pc::Shift::none;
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

std::optional<KeyStroke> extended(pc::ExtendedKey key, uint16_t modifiers) {
    const auto scan = pc::extended_scan_code(key, shift_of(modifiers));
    if (!scan) return std::nullopt;
    return KeyStroke{0, *scan};
}

}  // namespace

std::optional<KeyStroke> key_for_press(SDL_Keycode key, uint16_t modifiers) {
    const bool ctrl = shift_of(modifiers) == pc::Shift::ctrl;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyStroke{uint8_t(ctrl ? 0x0A : 0x0D), 0x1C};
        case SDLK_ESCAPE: return KeyStroke{0x1B, 0x01};
        case SDLK_BACKSPACE: return KeyStroke{uint8_t(ctrl ? 0x7F : 0x08), 0x0E};
        case SDLK_TAB: return KeyStroke{0x09, 0x0F};
        default: break;
    }
    if (const auto k = extended_key(key)) return extended(*k, modifiers);
    if (const auto k = keypad_key(key)) {
        const bool digits = ((modifiers & KMOD_NUM) != 0) != ((modifiers & KMOD_SHIFT) != 0);
        if (digits) return std::nullopt;
        return extended(*k, modifiers);
    }
    if (alt_held(modifiers) && key >= 0 && key < 0x80) {
        const auto scan = pc::alt_scan_code(char(key));
        if (!scan) return std::nullopt;
        return KeyStroke{0, *scan};
    }
    if (ctrl && key >= SDLK_a && key <= SDLK_z) return KeyStroke{uint8_t(key - SDLK_a + 1), 0};
    return std::nullopt;
}

std::vector<KeyStroke> keys_for_text(const char* utf8, uint16_t modifiers) {
    std::vector<KeyStroke> keys;
    if (alt_held(modifiers)) return keys;
    for (const char* c = utf8; *c != 0; ++c) {
        const auto byte = uint8_t(*c);
        if (byte >= 0x20 && byte <= 0x7E) keys.push_back({byte, 0});
    }
    return keys;
}

bool is_fullscreen_toggle(SDL_Keycode key, uint16_t modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt_held(modifiers);
}

}  // namespace sdl_host
