#include "host/web/web_keyboard.h"

#include <emscripten.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "host/web/web_host.h"
#include "pc/host_contract.h"

namespace {

using pc::ExtendedKey;
using Kind = pc::KeyPress::Kind;

struct NamedKey {
    std::string_view code;
    Kind kind;
    ExtendedKey key;
};

constexpr NamedKey named_keys[] = {
    {"Enter", Kind::enter, {}},
    {"NumpadEnter", Kind::enter, {}},
    {"Escape", Kind::escape, {}},
    {"Backspace", Kind::backspace, {}},
    {"Tab", Kind::tab, {}},
    {"ArrowUp", Kind::extended, ExtendedKey::up},
    {"ArrowDown", Kind::extended, ExtendedKey::down},
    {"ArrowLeft", Kind::extended, ExtendedKey::left},
    {"ArrowRight", Kind::extended, ExtendedKey::right},
    {"Home", Kind::extended, ExtendedKey::home},
    {"End", Kind::extended, ExtendedKey::end},
    {"PageUp", Kind::extended, ExtendedKey::page_up},
    {"PageDown", Kind::extended, ExtendedKey::page_down},
    {"Insert", Kind::extended, ExtendedKey::insert},
    {"Delete", Kind::extended, ExtendedKey::del},
    {"Numpad8", Kind::keypad, ExtendedKey::up},
    {"Numpad2", Kind::keypad, ExtendedKey::down},
    {"Numpad4", Kind::keypad, ExtendedKey::left},
    {"Numpad6", Kind::keypad, ExtendedKey::right},
    {"Numpad7", Kind::keypad, ExtendedKey::home},
    {"Numpad1", Kind::keypad, ExtendedKey::end},
    {"Numpad9", Kind::keypad, ExtendedKey::page_up},
    {"Numpad3", Kind::keypad, ExtendedKey::page_down},
    {"Numpad0", Kind::keypad, ExtendedKey::insert},
    {"NumpadDecimal", Kind::keypad, ExtendedKey::del},
    {"Numpad5", Kind::keypad, ExtendedKey::keypad_5},
};

// The key by its place on the keyboard. A keypad key types its digit when the browser
// says it types one: with NumLock on, or Shift with it off.
pc::KeyPress press_of(std::string_view code, std::string_view key) {
    for (const NamedKey& named : named_keys) {
        if (named.code == code) return {named.kind, named.key, 0, named.kind == Kind::keypad && key.size() == 1};
    }
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (number >= 1 && number <= 12) return {Kind::extended, ExtendedKey(int(ExtendedKey::f1) + number - 1)};
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key") return {Kind::character, {}, char(code[3] - 'A' + 'a')};
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return {Kind::character, {}, code[5]};
    return {};
}

// Deliberate change: F8 and F9 set the master volume, as in the window; the programs never
// see them.
int volume_change(std::string_view code) {
    if (code == "F8") return -1;
    if (code == "F9") return +1;
    return 0;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int page_key(const char* code, const char* key, int shift, int ctrl, int alt) {
    if (const int change = volume_change(code)) {
        if (web_host::WebHost* host = web_host::running_host()) host->change_volume(change);
        return 1;
    }
    const pc::Shift state = pc::shift_state(shift != 0, ctrl != 0, alt != 0);
    if (const auto stroke = pc::key_stroke(press_of(code, key), state)) {
        pc::press_key(stroke->character, stroke->scan_code);
        return 1;
    }
    // What the key types: one printable character (the browser names other keys in words).
    if (alt != 0 || std::strlen(key) != 1) return 0;
    for (const pc::KeyStroke& stroke : pc::text_strokes(key)) pc::press_key(stroke.character, stroke.scan_code);
    return 1;
}
