// The page's key events, as the browser names them, to what DOS function 06h reads:
// every key code the page names, with Shift, Ctrl and Alt, and the keypad with NumLock
// on (the browser's key value is the digit) and off (it is the key's other name).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/web/page_keys.h"

namespace pc {
// googletest finds this through the argument's namespace, so it has to sit in pc beside KeyStroke.
// The int casts make both fields print as numbers: a plain Enter shows as {13, 28}, where a byte
// streamed as a character would be unreadable for control codes.
void PrintTo(const KeyStroke& k, std::ostream* out) { *out << "{" << int(k.character) << ", " << int(k.scan_code) << "}"; }
}  // namespace pc

namespace {

using pc::KeyStroke;

// One bit per modifier, so a held value is tested with & and none leaves every bit clear.
enum Held { none = 0, shift = 1, ctrl = 2, alt = 4 };

// An empty expected list is a claim of its own: the key gives no strokes and the page must not
// keep it. The two strings are only pointed to, so whatever they come from must outlive the Case.
struct Case {
    const char* code;
    const char* key;
    int held;
    std::vector<KeyStroke> expected;
};

// Each mask leaves zero or a nonzero bit, which serves as that modifier's flag: held = ctrl passes
// 0, 2, 0. The last argument is false for every case in these tests.
host_shared::HostEvent key_down(const char* code, const char* key, int held) {
    return web_host::page_key_down(code, key, held & shift, held & ctrl, held & alt, false);
}

// Runs one key press through the whole path: the browser's names become an event, and the event is
// then asked for its strokes, whether the page keeps it, and its host key. It does not fit the
// keys the host acts on, which give no strokes and yet are kept.
void check(const Case& c) {
    const host_shared::HostEvent read = key_down(c.code, c.key, c.held);
    EXPECT_EQ(host_shared::key_strokes(read.press, read.shift, read.text), c.expected) << c.code << " " << c.key << " held " << c.held;
    EXPECT_EQ(web_host::page_keeps(read), !c.expected.empty()) << c.code << " " << c.key << " held " << c.held;
    // The tables mix ordinary keys with modifiers such as ShiftLeft, so either answer passes here;
    // the last test pins down which one each key gets.
    const host_shared::HostKey host = host_shared::host_key(read.press);
    EXPECT_TRUE(host == host_shared::HostKey::other || host == host_shared::HostKey::modifier) << c.code;
}

TEST(PageKeys, NamedKeysGiveTheirCharacterAndScanCode) {
    // Ctrl changes the character but not the scan code: Enter goes from 13 to 10 and stays at
    // 0x1C. Space already counts as typed text, so its scan code is 0.
    for (const Case& c : std::vector<Case>{
             {"Enter", "Enter", none, {{13, 0x1C}}},          {"Enter", "Enter", ctrl, {{10, 0x1C}}},
             {"NumpadEnter", "Enter", none, {{13, 0x1C}}},    {"Escape", "Escape", none, {{27, 0x01}}},
             {"Backspace", "Backspace", none, {{8, 0x0E}}},   {"Backspace", "Backspace", ctrl, {{0x7F, 0x0E}}},
             {"Space", " ", none, {{' ', 0}}},
             {"ShiftLeft", "Shift", shift, {}},               {"ControlLeft", "Control", ctrl, {}},
             {"NumLock", "NumLock", none, {}},                {"MetaLeft", "Meta", none, {}},
         }) {
        check(c);
    }
}

TEST(PageKeys, ExtendedKeysGiveTheirScanCodeForEachShiftState) {
    // The character is 0 throughout, and the scan code alone carries the modifier: F1 is 59, then
    // 0x54, 0x5E and 0x68 with Shift, Ctrl and Alt. F7 with Shift is six further on, 0x5A. F0 and
    // F13 lie just outside the function keys and give nothing. F8, F9, F10 and F12 cannot be
    // listed, since check rejects keys that belong to the host.
    for (const Case& c : std::vector<Case>{
             {"ArrowUp", "ArrowUp", none, {{0, 72}}},          {"ArrowDown", "ArrowDown", none, {{0, 80}}},
             {"ArrowLeft", "ArrowLeft", none, {{0, 75}}},      {"ArrowRight", "ArrowRight", none, {{0, 77}}},
             {"ArrowLeft", "ArrowLeft", shift, {{0, 75}}},     {"ArrowUp", "ArrowUp", ctrl, {{0, 0x8D}}},
             {"ArrowDown", "ArrowDown", ctrl, {{0, 0x91}}},    {"ArrowLeft", "ArrowLeft", ctrl, {{0, 0x73}}},
             {"ArrowRight", "ArrowRight", ctrl, {{0, 0x74}}},  {"ArrowUp", "ArrowUp", alt, {{0, 0x98}}},
             {"Home", "Home", none, {{0, 0x47}}},              {"End", "End", none, {{0, 0x4F}}},
             {"PageUp", "PageUp", none, {{0, 0x49}}},          {"PageDown", "PageDown", none, {{0, 0x51}}},
             {"Insert", "Insert", none, {{0, 0x52}}},          {"Delete", "Delete", none, {{0, 0x53}}},
             {"Home", "Home", ctrl, {{0, 0x77}}},              {"End", "End", ctrl, {{0, 0x75}}},
             {"F1", "F1", none, {{0, 59}}},    {"F2", "F2", none, {{0, 60}}},    {"F3", "F3", none, {{0, 61}}},
             {"F4", "F4", none, {{0, 62}}},    {"F5", "F5", none, {{0, 63}}},    {"F6", "F6", none, {{0, 64}}},
             {"F7", "F7", none, {{0, 65}}},    {"F11", "F11", none, {{0, 0x85}}},
             {"F11", "F11", none, {{0, 0x85}}},
             {"F1", "F1", shift, {{0, 0x54}}}, {"F1", "F1", ctrl, {{0, 0x5E}}},  {"F1", "F1", alt, {{0, 0x68}}},
             {"F7", "F7", shift, {{0, 0x5A}}}, {"F11", "F11", alt, {{0, 0x8B}}},
             {"F13", "F13", none, {}},         {"F0", "F0", none, {}},
         }) {
        check(c);
    }
}

// With NumLock off the browser names a keypad key by what it does (ArrowUp, Home...),
// with it on (or Shift with it off) by the digit it types.
TEST(PageKeys, KeypadKeysMoveWithNumLockOffAndTypeTheirDigitWithItOn) {
    struct Keypad {
        const char* code;
        const char* moving;
        const char* digit;
        uint8_t scan_code;
    };
    for (const Keypad& k : {
             Keypad{"Numpad8", "ArrowUp", "8", 72},    Keypad{"Numpad2", "ArrowDown", "2", 80},
             Keypad{"Numpad4", "ArrowLeft", "4", 75},  Keypad{"Numpad6", "ArrowRight", "6", 77},
             Keypad{"Numpad7", "Home", "7", 0x47},     Keypad{"Numpad1", "End", "1", 0x4F},
             Keypad{"Numpad9", "PageUp", "9", 0x49},   Keypad{"Numpad3", "PageDown", "3", 0x51},
             Keypad{"Numpad0", "Insert", "0", 0x52},   Keypad{"NumpadDecimal", "Delete", ".", 0x53},
             Keypad{"Numpad5", "Clear", "5", 0x4C},
         }) {
        // The key value, not the code, decides between moving and typing: Numpad8 gives {0, 72}
        // for "ArrowUp" but {56, 0} for "8". Shift by itself must not change either result.
        check({k.code, k.moving, none, {{0, k.scan_code}}});
        check({k.code, k.moving, shift, {{0, k.scan_code}}});  // Shift with NumLock on moves
        check({k.code, k.digit, none, {{uint8_t(k.digit[0]), 0}}});
        check({k.code, k.digit, shift, {{uint8_t(k.digit[0]), 0}}});  // Shift with NumLock off types
    }
}

// Letters and digits type what the browser says they type; Ctrl gives a letter's control
// code, Alt its scan code (and nothing typed).
TEST(PageKeys, LettersAndDigitsTypeTheirCharacterOrGiveCtrlAndAltCodes) {
    // The letters stand in keyboard order because scan codes rise by one along a row; sorting them
    // would break the Alt cases.
    const std::string alt_rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    const uint8_t row_starts[] = {0x10, 0x1E, 0x2C};
    for (int row = 0; row < 3; ++row) {
        for (size_t i = 0; i < alt_rows[row].size(); ++i) {
            const char letter = alt_rows[row][i];
            const std::string code = std::string("Key") + char(letter - 'a' + 'A');
            const std::string lower(1, letter), upper(1, char(letter - 'a' + 'A'));
            // The strings are named locals because Case keeps only their pointers, which must stay
            // valid until check returns.
            check({code.c_str(), lower.c_str(), none, {{uint8_t(letter), 0}}});
            check({code.c_str(), upper.c_str(), shift, {{uint8_t(upper[0]), 0}}});
            // Counts from a = 1 to z = 26, so Ctrl+M gives 13 like Enter, but with scan code 0
            // instead of 0x1C.
            check({code.c_str(), lower.c_str(), ctrl, {{uint8_t(letter - 'a' + 1), 0}}});
            // For 's', row 1 and position 1 give 0x1E + 1 = 0x1F.
            check({code.c_str(), lower.c_str(), alt, {{0, uint8_t(row_starts[row] + i)}}});
        }
    }
    // Indexed by the digit's value, so ')' comes first for 0 and '@' is at 2.
    const char shifted_digits[] = ")!@#$%^&*(";
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string code = std::string("Digit") + digit;
        const std::string typed(1, digit), shifted(1, shifted_digits[digit - '0']);
        check({code.c_str(), typed.c_str(), none, {{uint8_t(digit), 0}}});
        check({code.c_str(), shifted.c_str(), shift, {{uint8_t(shifted[0]), 0}}});
        // 0 comes after 9 here: 1 to 9 give 0x78 to 0x80, and 0 gives 0x81.
        check({code.c_str(), typed.c_str(), alt, {{0, uint8_t(digit == '0' ? 0x81 : 0x78 + digit - '1')}}});
    }
}

// A key the page does not name types what the browser says it types; the device's
// keyboard comes with no code at all.
TEST(PageKeys, OtherKeysTypeTheirPrintableCharacter) {
    // Text counts only when it is a single printable ASCII character: the two UTF-8 bytes under
    // KeyE and the word "Dead" give nothing. Alt also silences a semicolon, which has no Alt code
    // to fall back on.
    for (const Case& c : std::vector<Case>{
             {"Semicolon", ";", none, {{';', 0}}},  {"Slash", "?", shift, {{'?', 0}}},
             {"", "a", none, {{'a', 0}}},           {"", "Z", none, {{'Z', 0}}},
             {"KeyE", "\xC3\xA9", none, {}},        {"Semicolon", ";", alt, {}},
             {"IntlBackslash", "Dead", none, {}},
         }) {
        check(c);
    }
}

// The host's keys, with any modifier, and the modifiers, which type nothing alone.
TEST(PageKeys, TheHostsKeysNeverReachThePrograms) {
    using host_shared::HostKey;
    const std::pair<const char*, HostKey> cases[] = {
        {"F8", HostKey::quieter},        {"F9", HostKey::louder},        {"Pause", HostKey::pause},
        {"Tab", HostKey::fast_forward},  {"ShiftLeft", HostKey::modifier}, {"AltRight", HostKey::modifier},
        {"ControlLeft", HostKey::modifier}, {"MetaLeft", HostKey::modifier}, {"CapsLock", HostKey::modifier},
        {"NumLock", HostKey::modifier},  {"KeyA", HostKey::other},       {"Enter", HostKey::other},
        {"F10", HostKey::settings},        {"ArrowUp", HostKey::other},    {"Numpad8", HostKey::other},
        {"F12", HostKey::keep_flight},
    };
    for (const auto& [code, host] : cases) {
        for (const int held : {none, shift, ctrl, alt}) {
            // The code doubles as the key value, which is enough here because the host key is
            // expected to follow from the code whatever modifier is held.
            const host_shared::HostEvent read = key_down(code, code, held);
            EXPECT_EQ(host_shared::host_key(read.press), host) << code << " held " << held;
            // Keys the host acts on must be kept from the browser while giving the program no
            // strokes, the reverse of the pairing in check. Other keys and modifiers have their
            // strokes checked in the tests above.
            if (host != HostKey::other && host != HostKey::modifier) {
                EXPECT_TRUE(host_shared::key_strokes(read.press, read.shift, read.text).empty()) << code;
                EXPECT_TRUE(web_host::page_keeps(read)) << code;
            }
        }
    }
}

}  // namespace
