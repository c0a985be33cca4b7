/*
 * Turns one key event of the page into key presses on the machine or a change of volume. page_key
 * tries three readings in order: a volume key, then the key's place together with Shift, Ctrl and
 * Alt, then the character it types. The first that fits ends the search.
 */
#include "host/web/web_keyboard.h"

#include <emscripten.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "host/web/web_host.h"
#include "host/shared/key_press.h"
#include "pc/host_contract.h"

namespace {

using pc::Key;
using Kind = host_shared::KeyPress::Kind;

struct NamedKey {
    std::string_view code;
    Kind kind;
    Key key;
};

// Keypad rows share their Key with the separate cursor keys; only the Kind tells them apart.
constexpr NamedKey named_keys[] = {
    {"Enter", Kind::named, Key::enter},
    {"NumpadEnter", Kind::named, Key::enter},
    {"Escape", Kind::named, Key::escape},
    {"Backspace", Kind::named, Key::backspace},
    {"Tab", Kind::named, Key::tab},
    {"ArrowUp", Kind::named, Key::up},
    {"ArrowDown", Kind::named, Key::down},
    {"ArrowLeft", Kind::named, Key::left},
    {"ArrowRight", Kind::named, Key::right},
    {"Home", Kind::named, Key::home},
    {"End", Kind::named, Key::end},
    {"PageUp", Kind::named, Key::page_up},
    {"PageDown", Kind::named, Key::page_down},
    {"Insert", Kind::named, Key::insert},
    {"Delete", Kind::named, Key::del},
    {"Numpad8", Kind::keypad, Key::up},
    {"Numpad2", Kind::keypad, Key::down},
    {"Numpad4", Kind::keypad, Key::left},
    {"Numpad6", Kind::keypad, Key::right},
    {"Numpad7", Kind::keypad, Key::home},
    {"Numpad1", Kind::keypad, Key::end},
    {"Numpad9", Kind::keypad, Key::page_up},
    {"Numpad3", Kind::keypad, Key::page_down},
    {"Numpad0", Kind::keypad, Key::insert},
    {"NumpadDecimal", Kind::keypad, Key::del},
    {"Numpad5", Kind::keypad, Key::keypad_5},
};

// The key by its place on the keyboard. A keypad key types its digit when the browser
// says it types one: with NumLock on, or Shift with it off.
host_shared::KeyPress press_of(std::string_view code, std::string_view key) {
    for (const NamedKey& named : named_keys) {
        // The last value marks a keypad key that types: "Numpad8" with key "8" sets it, with key
        // "ArrowUp" it stays false.
        if (named.code == code) return {named.kind, named.key, 0, named.kind == Kind::keypad && key.size() == 1};
    }
    // "F12" gives 1 * 10 + 2 = 12, and so f1 + 11, which needs f1 to f12 to be consecutive in Key.
    // "F13" passes this test but not the range below.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (number >= 1 && number <= 12) return {Kind::named, Key(int(Key::f1) + number - 1)};
    }
    // Always the lower-case letter, "KeyQ" giving 'q': Shift reaches key_stroke separately.
    if (code.size() == 4 && code.substr(0, 3) == "Key") return {Kind::character, {}, char(code[3] - 'A' + 'a')};
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return {Kind::character, {}, code[5]};
    // Punctuation such as "Comma" ends here with an empty press.
    return {};
}

// F8 and F9 set the master volume, as in the window; the programs never see them.
int volume_change(std::string_view code) {
    if (code == "F8") return -1;
    if (code == "F9") return +1;
    // Zero means no volume key; page_key relies on it to go on.
    return 0;
}

}  // namespace

// Returns 1 when the key was taken here and 0 when it was not.
extern "C" EMSCRIPTEN_KEEPALIVE int page_key(const char* code, const char* key, int shift, int ctrl, int alt) {
    if (const int change = volume_change(code)) {
        // With no host running the volume stays as it is, but the key still counts as taken.
        if (web_host::WebHost* host = web_host::running_host()) host->change_volume(change);
        return 1;
    }
    const pc::Shift state = pc::shift_state(shift != 0, ctrl != 0, alt != 0);
    if (const auto stroke = host_shared::key_stroke(press_of(code, key), state)) {
        pc::press_key(stroke->character, stroke->scan_code);
        return 1;
    }
    // What the key types: one printable character (the browser names other keys in words).
    if (alt != 0 || std::strlen(key) != 1) return 0;
    // The length was counted in bytes, so a character such as "é", two bytes in UTF-8, does not
    // get this far.
    for (const pc::KeyStroke& stroke : pc::text_strokes(key)) pc::press_key(stroke.character, stroke.scan_code);
    return 1;
}
