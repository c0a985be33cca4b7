/*
 * Feeds key presses to read_field and checks what comes back: the returned length, the caller's
 * buffer and the cells on the screen. Keys are either queued with type() before the call or timed
 * by the host to arrive before a given poll, and each sequence ends in ENTER, which ends the
 * entry. Expected cells are drawn with the same ink and paper elsewhere on the screen and compared
 * word by word. The last two tests need no machine and check the digit and letter helpers alone.
 */
#include "graphics/entry_field.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game_tunes.h"
#include "graphics/text.h"
#include "pc/machine_readings.h"
#include "screen_fixture.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "system/tune_player.h"

namespace {

using namespace game;
using namespace graphics_test;

constexpr int16_t field_x = 20;
constexpr int16_t field_y = 40;
// This is also the code of Z, which no test here types, so a byte that still holds it was not
// written by read_field.
constexpr uint8_t guard = 0x5A;

class EntryField : public FreshMachine<program_globals> {
protected:
    EntryField() {
        select_tune(opening_tune);
        ink = 0xFFFF;
        paper = 0;
    }

    static void type(const std::vector<std::string>& keys) {
        for (const std::string& name : keys) {
            // An unknown name stops here, before key is dereferenced; the ASSERT leaves only this
            // helper, not the calling test.
            const auto key = headless::key_by_name(name);
            ASSERT_TRUE(key.has_value()) << name;
            ASSERT_TRUE(pc::press_key(key->character, key->scan_code)) << name;
        }
    }

    // What the cell of a character looks like, drawn away from the field and erased.
    static std::vector<uint16_t> look_of(char code) {
        draw_char(0, 190, code);
        const std::vector<uint16_t> look = cell_words(0, 190, 8);
        draw_char(0, 190, ' ');
        return look;
    }
};

TEST_F(EntryField, StoresAndShowsWhatWasTypedUntilEnter) {
    struct Case {
        std::vector<std::string> keys;
        int16_t max_length;
        int16_t typed;
        std::string buffer;  // the first max_length bytes after ENTER
        std::string cells;   // the characters shown in the field's cells
    };
    using namespace std::string_literals;
    // BACKSPACE leaves a 0 where the erased character was, while positions never typed in become
    // spaces: b, o, b, BACKSPACE gives B, O, 0 and five spaces. The s suffix keeps that 0 inside
    // the string. An empty entry shows > in its first cell. With max_length 1 the b after a is
    // refused, yet BACKSPACE still makes room for c.
    const Case cases[] = {
        {{"b", "o", "b", "ENTER"}, 8, 3, "BOB     ", "BOB-----"},
        {{"b", "o", "b", "BACKSPACE", "ENTER"}, 8, 2, "BO\0     "s, "BO------"},
        {{"S", "a", "m", "1", "ENTER"}, 8, 4, "SAM1    ", "SAM1----"},
        {{"ENTER"}, 8, 0, "        ", ">-------"},
        {{"BACKSPACE", "ENTER"}, 8, 0, "        ", ">-------"},
        {{"a", "BACKSPACE", "ENTER"}, 8, 0, "\0       "s, ">-------"},
        {{"a", "b", "ENTER"}, 1, 1, "A", "A"},
        {{"a", "b", "BACKSPACE", "c", "ENTER"}, 1, 1, "C", "C"},
        {{"!", ";", "SPACE", "-", "F1", "7", ".", "ENTER"}, 2, 1, "7 ", "7-"},
    };
    for (const Case& c : cases) {
        const std::string dashes(size_t(c.max_length), '-');
        draw_text(field_x, field_y, dashes.c_str());
        // For max_length 8, bytes 0 to 7 are the field, byte 8 the terminator and byte 9 the
        // guard. Since the field starts as guard bytes, the expected spaces must come from
        // read_field.
        std::vector<char> buffer(size_t(c.max_length) + 2, char(guard));
        buffer[size_t(c.max_length)] = 0;
        type(c.keys);

        EXPECT_EQ(read_field(field_x, field_y, c.max_length, buffer.data()), c.typed) << c.cells;
        EXPECT_EQ(std::string(buffer.data(), size_t(c.max_length)), c.buffer) << c.cells;
        EXPECT_EQ(buffer[size_t(c.max_length)], 0) << "the caller's terminating 0 stays";
        EXPECT_EQ(uint8_t(buffer[size_t(c.max_length) + 1]), guard);
        EXPECT_EQ(input_code, 13);
        for (size_t cell = 0; cell < c.cells.size(); ++cell) {
            // A character is two bytes wide, so cell 3 starts at column 26.
            EXPECT_EQ(cell_words(field_x + 2 * int(cell), field_y, 8), look_of(c.cells[cell]))
                << c.cells << ": cell " << cell;
        }
        EXPECT_EQ(pc::keys_waiting(), 0u) << c.cells;
    }
}

// An extended key types nothing, whatever its scan code: the arrows' are the codes of H,
// K, M and P, Alt+B's to Alt+M's those of 0, 1 and 2. Every one, with every shift that
// gives it, between a letter and a digit.
TEST_F(EntryField, ExtendedKeysTypeNothing) {
    std::vector<std::string> keys;
    for (const char* shift : {"", "SHIFT+", "CTRL+", "ALT+"}) {
        for (const char* key : {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "UP", "DOWN",
                                "LEFT", "RIGHT", "HOME", "END", "PGUP", "PGDN", "INS", "DEL", "KP5"}) {
            const std::string name = std::string(shift) + key;
            // Ctrl and Alt give nothing with the keypad's 5; type() refuses an unknown name.
            const bool plain_or_shift = shift[0] == '\0' || shift[0] == 'S';
            // Plain and SHIFT+ names go in unchecked, so that a missing one fails in type(); CTRL+
            // and ALT+ names are skipped when the host has no such key.
            if (plain_or_shift || headless::key_by_name(name)) keys.push_back(name);
        }
    }
    // The string_view leaves out the literal's terminating 0, which a loop over the literal itself
    // would take as a key.
    for (const char key : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789")) {
        keys.push_back(std::string("ALT+") + key);
    }
    for (const std::string& key : keys) {
        draw_text(field_x, field_y, "--------");
        std::vector<char> buffer(9, 0);
        type({"a", key, "1", "ENTER"});
        EXPECT_EQ(read_field(field_x, field_y, 8, buffer.data()), 2) << key;
        EXPECT_EQ(std::string(buffer.data()), "A1      ") << key;
        // The third cell still shows its dash, so the key between a and 1 took up no cell.
        EXPECT_EQ(cell_words(field_x + 4, field_y, 8), look_of('-')) << key;
    }
}

TEST_F(EntryField, JoystickDirectionsTypeTheirLetters) {
    headless::HeadlessHost::set_stick(0.0, -1.0);
    use_joystick = 1;
    // No key is queued: the stick alone fills the three places, and ENTER arrives late enough for
    // that.
    host.key_before_poll(12, "ENTER");
    std::vector<char> buffer(4, char(guard));
    buffer[3] = 0;
    EXPECT_EQ(read_field(field_x, field_y, 3, buffer.data()), 3);
    EXPECT_EQ(std::string(buffer.data(), 3), "HHH");
}

// The background tune goes on while the player types: one step per poll, whatever the
// key, and the speaker stays as the last step left it.
TEST_F(EntryField, StepsTheTuneOncePerPollWhileTheNameIsTyped) {
    static constexpr std::array<uint16_t, 4> notes{1000, 2000, 3000, 0};
    static constexpr std::array<uint16_t, 3> lengths{4, 2, 3};
    select_tune({notes.data(), lengths.data()});
    std::string heard;
    host.on_every_poll([&heard] {
        const pc::SpeakerState s = pc::speaker_state();
        // Sound needs both gate and data on; a divisor other than 1000 or 2000 is written as c.
        heard += !(s.gate && s.data) ? '.' : s.divisor == 1000 ? 'a' : s.divisor == 2000 ? 'b' : 'c';
    });
    // Accepted letters, a BACKSPACE and a refused ! are mixed in, so a key that cost or added a
    // step would shift the string below. What remains typed is MA, hence the length 2.
    for (const auto& [poll, key] : {std::pair{3, "m"}, std::pair{4, "a"}, std::pair{10, "x"}, std::pair{11, "BACKSPACE"},
                                    std::pair{17, "!"}, std::pair{25, "ENTER"}}) {
        host.key_before_poll(uint64_t(poll), key);
    }
    std::vector<char> buffer(9, 0);
    EXPECT_EQ(read_field(field_x, field_y, 8, buffer.data()), 2);
    // Each note sounds for one poll less than its length: 4, 2 and 3 give aaa, b and cc. Then the
    // tune starts over with a. The first poll is silent because it is seen before the first step.
    EXPECT_EQ(heard, ".aaa.....b.....cc......aa");
    const pc::SpeakerState s = pc::speaker_state();
    EXPECT_TRUE(s.gate && s.data);
    EXPECT_EQ(s.divisor, 1000);
}

// A character that is no digit is left out and does not count as a zero place: 5A gives 5, not 50.
// The slash is the code just below 0, so an unchecked subtraction would give a negative digit.
TEST(EntryFieldCodes, ParseTwoDigits) {
    struct Case {
        const char* text;
        int16_t value;
    };
    // "" is one byte long: nothing past its terminator may be read.
    for (const Case& c : {Case{"7", 7}, Case{"12", 12}, Case{"A5", 5}, Case{"5A", 5}, Case{"", 0}, Case{"99", 99},
                          Case{" 3", 3}, Case{"//", 0}}) {
        EXPECT_EQ(parse_two_digits(c.text), c.value) << '"' << c.text << '"';
    }
}

// The characters next to each range, such as @ and [ around A to Z, pin its ends. 0x4835 counts as
// the digit 5 because its low byte is 0x35, while 0xC1 is no letter although it is A with the top
// bit set.
TEST(EntryFieldCodes, LettersAndDigitsByTheLowByteOnly) {
    struct Case {
        int16_t code;
        int16_t letter, digit;
    };
    for (const Case& c : {Case{'a', 1, 0}, Case{'z', 1, 0}, Case{'A', 1, 0}, Case{'Z', 1, 0}, Case{'@', 0, 0},
                          Case{'[', 0, 0}, Case{'`', 0, 0}, Case{'{', 0, 0}, Case{'0', 0, 1}, Case{'9', 0, 1},
                          Case{'/', 0, 0}, Case{':', 0, 0}, Case{0x0141, 1, 0}, Case{0x4835, 0, 1}, Case{0x0100, 0, 0},
                          Case{0xC1, 0, 0}}) {
        EXPECT_EQ(is_letter(c.code), c.letter) << std::hex << c.code;
        EXPECT_EQ(is_digit(c.code), c.digit) << std::hex << c.code;
    }
}

}  // namespace
