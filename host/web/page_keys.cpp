#include "host/web/page_keys.h"

#include <optional>

#include "host/shared/key_press.h"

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

// The key by its place on the keyboard. A keypad key types its digit when the browser
// says it types one: with NumLock on, or Shift with it off.
host_shared::KeyPress press_of(std::string_view code, std::string_view key) {
    for (const NamedKey& named : named_keys) {
        if (named.code == code) return {named.kind, named.key, 0, named.kind == Kind::keypad && key.size() == 1};
    }
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') {
        const int number = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (number >= 1 && number <= 12) return {Kind::named, Key(int(Key::f1) + number - 1)};
    }
    if (code.size() == 4 && code.substr(0, 3) == "Key") return {Kind::character, {}, char(code[3] - 'A' + 'a')};
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return {Kind::character, {}, code[5]};
    return {};
}

}  // namespace

// Deliberate change: F8, F9, Pause and Tab never reach the programs: the volume keys,
// the pause and fast-forward are the host's, as in the window.
host_shared::HostKey host_key(std::string_view code) {
    using host_shared::HostKey;
    if (code == "F8") return HostKey::quieter;
    if (code == "F9") return HostKey::louder;
    if (code == "Pause") return HostKey::pause;
    if (code == "Tab") return HostKey::fast_forward;
    for (const std::string_view modifier : {"ShiftLeft", "ShiftRight", "ControlLeft", "ControlRight", "AltLeft", "AltRight",
                                            "MetaLeft", "MetaRight", "CapsLock", "NumLock", "ScrollLock"}) {
        if (code == modifier) return HostKey::modifier;
    }
    return HostKey::other;
}

PageKey page_key_strokes(std::string_view code, std::string_view key, bool shift, bool ctrl, bool alt) {
    const host_shared::HostKey host = host_key(code);
    if (host != host_shared::HostKey::other && host != host_shared::HostKey::modifier) return {host, {}, true};
    if (const auto stroke = host_shared::key_stroke(press_of(code, key), pc::shift_state(shift, ctrl, alt))) {
        return {host, {*stroke}, true};
    }
    // What the key types: one printable character (the browser names other keys in words).
    if (alt || key.size() != 1) return {host, {}, false};
    return {host, pc::text_strokes(key), true};
}

}  // namespace web_host
