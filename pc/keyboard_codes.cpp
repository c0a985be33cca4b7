#include "pc/host_contract.h"

#include <array>

namespace pc {

namespace {

struct ScanCodes {
    uint8_t plain, shift, ctrl, alt;  // 0 where the combination gives nothing
};

// The extended keys in the order of Key.
constexpr std::array<ScanCodes, 23> scan_codes{{
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A},
    {0x3E, 0x57, 0x61, 0x6B}, {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D},
    {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70},
    {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
    {0x48, 0x48, 0x8D, 0x98}, {0x50, 0x50, 0x91, 0xA0}, {0x4B, 0x4B, 0x73, 0x9B},
    {0x4D, 0x4D, 0x74, 0x9D}, {0x47, 0x47, 0x77, 0x97}, {0x4F, 0x4F, 0x75, 0x9F},
    {0x49, 0x49, 0x84, 0x99}, {0x51, 0x51, 0x76, 0xA1}, {0x52, 0x52, 0x92, 0xA2},
    {0x53, 0x53, 0x93, 0xA3}, {0x4C, 0x4C, 0x00, 0x00},
}};

// The scan code an extended key gives with the shift state.
std::optional<uint8_t> extended_scan_code(Key key, Shift shift) {
    const ScanCodes& codes = scan_codes[size_t(key)];
    const uint8_t code = shift == Shift::none    ? codes.plain
                         : shift == Shift::shift ? codes.shift
                         : shift == Shift::ctrl  ? codes.ctrl
                                                 : codes.alt;
    if (code == 0) return std::nullopt;
    return code;
}

// The scan code Alt gives with a letter (A to Z) or a digit row key ('0' to '9').
std::optional<uint8_t> alt_scan_code(char key) {
    static constexpr char top_row[] = "QWERTYUIOP";
    static constexpr char middle_row[] = "ASDFGHJKL";
    static constexpr char bottom_row[] = "ZXCVBNM";
    for (int i = 0; top_row[i]; ++i) if (top_row[i] == key) return uint8_t(0x10 + i);
    for (int i = 0; middle_row[i]; ++i) if (middle_row[i] == key) return uint8_t(0x1E + i);
    for (int i = 0; bottom_row[i]; ++i) if (bottom_row[i] == key) return uint8_t(0x2C + i);
    if (key >= '1' && key <= '9') return uint8_t(0x78 + (key - '1'));
    if (key == '0') return uint8_t(0x81);
    return std::nullopt;
}

}  // namespace

Shift shift_state(bool shift, bool ctrl, bool alt) {
    if (alt) return Shift::alt;
    if (ctrl) return Shift::ctrl;
    if (shift) return Shift::shift;
    return Shift::none;
}

std::optional<KeyStroke> named_key_stroke(Key key, Shift shift) {
    const bool ctrl = shift == Shift::ctrl;
    switch (key) {
        case Key::enter: return KeyStroke{uint8_t(ctrl ? 0x0A : 0x0D), 0x1C};
        case Key::escape: return KeyStroke{0x1B, 0x01};
        case Key::backspace: return KeyStroke{uint8_t(ctrl ? 0x7F : 0x08), 0x0E};
        case Key::tab: return KeyStroke{0x09, 0x0F};
        default: break;
    }
    const auto scan = extended_scan_code(key, shift);
    if (!scan) return std::nullopt;
    return KeyStroke{0, *scan};
}

std::optional<KeyStroke> letter_key_stroke(char key, Shift shift) {
    if (key >= 'a' && key <= 'z') key = char(key - 'a' + 'A');
    if (shift == Shift::alt) {
        const auto scan = alt_scan_code(key);
        if (!scan) return std::nullopt;
        return KeyStroke{0, *scan};
    }
    if (shift == Shift::ctrl && key >= 'A' && key <= 'Z') return KeyStroke{uint8_t(key - 'A' + 1), 0};
    return std::nullopt;
}

std::vector<KeyStroke> text_strokes(std::string_view text) {
    std::vector<KeyStroke> keys;
    for (const char c : text) {
        const auto byte = uint8_t(c);
        if (byte >= 0x20 && byte <= 0x7E) keys.push_back({byte, 0});
    }
    return keys;
}

}  // namespace pc
