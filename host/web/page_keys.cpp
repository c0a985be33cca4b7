/*
 * Translates a browser key event into the host's form. The key is found from its code, trying the
 * table of named keys first, then function keys, letters, digits, modifiers and Pause; the shift
 * state, repeat flag and typed text are then added to make the event. From that event it is
 * decided whether the page keeps the key from the browser. Nothing is stored between calls.
 */
#include "host/web/page_keys.h"

#include <string>

namespace web_host {
namespace {

using pc::Key;
using Kind = host_shared::KeyPress::Kind;

struct NamedKey {
    std::string_view code;
    Kind kind;
    Key key;
};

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

}  // namespace

// The key by its place on the keyboard. A keypad key types its digit when the browser
// says it types one: with NumLock on, or Shift with it off.
host_shared::KeyPress page_key_press(std::string_view code, std::string_view key) {
    for (const NamedKey& named : named_keys) {
        // The last value is true when a keypad key's value is a single character: Numpad7 with "7"
        // gives true, with "Home" false.
        if (named.code == code) return {named.kind, named.key, 0, named.kind == Kind::keypad && key.size() == 1};
    }
    // F12 gives 1 * 10 + 2 = 12. F13 to F24 pass this test but fail the range below, and end in
    // the empty result.
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        // Counts up from f1, so the enumerators f1 to f12 must stay consecutive.
        if (number >= 1 && number <= 12) return {Kind::named, Key(int(Key::f1) + number - 1)};
    }
    // KeyA gives 'a' whether or not Shift is down; page_key_down carries Shift separately.
    if (code.size() == 4 && code.substr(0, 3) == "Key") return {Kind::character, {}, char(code[3] - 'A' + 'a')};
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return {Kind::character, {}, code[5]};
    for (const std::string_view modifier : {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
                                            "MetaLeft", "MetaRight", "CapsLock", "NumLock", "ScrollLock"}) {
        if (code == modifier) return {Kind::modifier};
    }
    if (code == "Pause") return {Kind::pause};
    return {};
}

// What the key types is one printable character: the browser names other keys in words.
host_shared::HostEvent page_key_down(std::string_view code, std::string_view key, bool shift, bool ctrl, bool alt, bool repeat) {
    // A key value such as "Enter" is longer than one byte and leaves the text empty, as does a
    // character whose encoding takes several bytes.
    return {.kind = host_shared::HostEvent::Kind::key_down,
            .press = page_key_press(code, key),
            .shift = pc::shift_state(shift, ctrl, alt),
            .repeat = repeat,
            .text = std::string(key.size() == 1 ? key : std::string_view{})};
}

// A host key other than a modifier is kept without looking further; a modifier or an ordinary key
// is kept only if it gives strokes with this shift state and text.
bool page_keeps(const host_shared::HostEvent& key_down) {
    const host_shared::HostKey host = host_shared::host_key(key_down.press);
    if (host != host_shared::HostKey::other && host != host_shared::HostKey::modifier) return true;
    return !host_shared::key_strokes(key_down.press, key_down.shift, key_down.text).empty();
}

}  // namespace web_host
