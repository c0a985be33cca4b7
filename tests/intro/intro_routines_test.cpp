// The intro's own routines: the clipped and partial puts, the three-ink line and the
// two title tunes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "graphics/text.h"
#include "intro/image_parts.h"
#include "intro/text_three.h"
#include "intro/title_tunes.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/machine_readings.h"
#include "pc/ports.h"
#include "system/keyboard.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/tune_player.h"
#include "tests/graphics/screen_fixture.h"
#include "tests/system/tune_table.h"

namespace {

using namespace intro;
using namespace graphics_test;
using pc::Nanoseconds;

class IntroRoutine : public FreshMachine<program_globals> {};

// The intro's speaker_off cuts the speaker from timer 2 (bit 1) and leaves the timer's
// gate (bit 0) and the other bits as they were.
TEST_F(IntroRoutine, SpeakerOffClearsOnlyTheSpeakerBit) {
    for (const auto& [before, after] : {std::pair{0x03, 0x01}, std::pair{0x02, 0x00}, std::pair{0xF1, 0xF1},
                                        std::pair{0x4E, 0x4C}}) {
        pc::out_port(pc::port_system_control, uint8_t(before));
        speaker_off();
        EXPECT_EQ(pc::in_port(pc::port_system_control), after) << std::hex << before;
    }
}

// In the intro F1 (and ";") only flips the switch: a tone that sounds goes on, and the
// next speaker_on is silent.
TEST_F(IntroRoutine, F1FlipsTheSoundWithoutTouchingTheSpeaker) {
    for (const auto& [key, polls] : {std::pair{"F1", 2}, std::pair{";", 1}}) {
        SCOPED_TRACE(key);
        sound_bits = 3;
        set_tone(1193);
        speaker_on();
        const auto stroke = headless::key_by_name(key);
        ASSERT_TRUE(stroke.has_value());
        pc::press_key(stroke->character, stroke->scan_code);
        for (int poll = 0; poll < polls; ++poll) EXPECT_EQ(poll_keyboard(), 0);
        EXPECT_EQ(sound_bits, 0);
        EXPECT_TRUE(pc::speaker_state().gate && pc::speaker_state().data);
        speaker_off();
        speaker_on();
        EXPECT_FALSE(pc::speaker_state().data);
    }
}

// A button taken by the intro's joystick poll is followed by a pause of 10000 loop
// passes, so that one press does not count many times in a row; no button, no pause.
TEST_F(IntroRoutine, AJoystickButtonGivesItsCodeAndThenAPause) {
    struct Case {
        int button;  // -1 for none
        int16_t code;
        Nanoseconds pause_passes;
    };
    const pc::CostProfile& cost = pc::cost_profile();
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 0x0D, 10000}, Case{1, 0x50, 10000}}) {
        SCOPED_TRACE(c.button);
        use_joystick = 1;
        input_code = 0;
        for (int button = 0; button < 2; ++button) pc::set_stick_button(button, button == c.button);
        pc::disable_interrupts();
        const Nanoseconds start = pc::virtual_now();
        EXPECT_EQ(poll_joystick(), c.code);
        // One read of the port, and the pause.
        EXPECT_EQ(pc::virtual_now() - start, cost.port_access + c.pause_passes * cost.delay_loop_pass);
        pc::enable_interrupts();
    }
}

// A record whose every byte tells its column and row, none of them 0.
uint8_t tell(int column, int row) { return uint8_t(1 + (column * 7 + row * 3) % 250); }

// Every byte of the screen: inside the rectangle it shows the record byte at the
// rectangle's offset from (first_column, first_row) of the record, outside it is 0.
struct Shown {
    int left, right, top, bottom;  // screen columns and lines, inclusive
    int first_column, first_row;   // of the record
};

void expect_screen(const Shown& shown) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool inside = x >= shown.left && x <= shown.right && y >= shown.top && y <= shown.bottom;
            const uint8_t expected =
                inside ? tell(shown.first_column + x - shown.left, shown.first_row + y - shown.top) : 0;
            ASSERT_EQ(screen_byte(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(IntroRoutine, ClippedPutCutsOneEdgeOfEachAxisAndStopsAboveTheLastLine) {
    struct Case {
        int width, height, x, y;
        int16_t drawn;
        Shown shown;
    };
    for (const Case& c : {
             Case{40, 20, -34, 30, 1, {0, 5, 30, 49, 34, 0}},
             Case{40, 20, -40, 30, 0, {}},
             Case{40, 20, 80, 30, 0, {}},
             Case{40, 20, 79, 30, 1, {79, 79, 30, 49, 0, 0}},
             Case{10, 20, 75, 30, 1, {75, 79, 30, 49, 0, 0}},
             Case{10, 50, 20, 150, 1, {20, 29, 150, 198, 0, 0}},
             Case{10, 20, 20, -5, 1, {20, 29, 0, 14, 0, 5}},
             Case{10, 20, 20, -20, 0, {}},
             Case{10, 20, -3, -4, 1, {0, 6, 0, 15, 3, 4}},
             Case{80, 199, 0, 0, 1, {0, 79, 0, 198, 0, 0}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " at " << c.x << ", " << c.y);
        std::memset(video(), 0, pc::video_memory_size);
        const pc::FarPtr record = make_record(c.width, c.height, tell);
        EXPECT_EQ(put_image_clipped(int16_t(c.x), int16_t(c.y), record), c.drawn);
        expect_screen(c.drawn != 0 ? c.shown : Shown{-1, -2, -1, -2, 0, 0});
    }
}

TEST_F(IntroRoutine, PartPutTakesTheRectangleAtItsSourceCornerAndNothingWhenEmpty) {
    struct Case {
        int x, y, source_x, source_y, width, height;
        Shown shown;
    };
    for (const Case& c : {
             Case{72, 110, 26, 0, 1, 62, {72, 72, 110, 171, 26, 0}},
             Case{46, 110, 0, 0, 1, 62, {46, 46, 110, 171, 0, 0}},
             Case{10, 20, 3, 5, 4, 6, {10, 13, 20, 25, 3, 5}},
             Case{10, 20, 3, 5, 0, 6, {-1, -2, -1, -2, 0, 0}},
             Case{10, 20, 3, 5, 4, 0, {-1, -2, -1, -2, 0, 0}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " from " << c.source_x << ", "
                                          << c.source_y);
        std::memset(video(), 0, pc::video_memory_size);
        const pc::FarPtr record = make_record(27, 62, tell);
        put_image_part(int16_t(c.x), int16_t(c.y), int16_t(c.source_x), int16_t(c.source_y), int16_t(c.width),
                       int16_t(c.height), record);
        expect_screen(c.shown);
    }
}

TEST_F(IntroRoutine, ThreeInkLinePutsEachTextAfterTheLastAndLeavesTheThirdInk) {
    paper = 0;
    double_rows = 1;
    const std::vector<uint8_t> before = screen_copy();
    ink = 0x5555;
    draw_text(16, 60, "Press");
    ink = 0xFFFF;
    draw_text(26, 60, " P ");
    ink = 0xAAAA;
    draw_text(32, 60, "To Start Program");
    const std::vector<uint8_t> expected = screen_copy();

    std::memcpy(video(), before.data(), before.size());
    ink = 0;
    draw_text_three(16, 60, 0x5555, 0xFFFF, 0xAAAA, "Press", " P ", "To Start Program");
    EXPECT_EQ(screen_copy(), expected);
    EXPECT_EQ(ink, 0xAAAA);
    EXPECT_EQ(double_rows, 1);
}

// Steps a freshly selected tune until it has played once through.
tune_test::Pass play_once(const Tune& tune) {
    select_tune(tune);
    tune_step();
    tune_test::Pass pass;
    do {
        tune_step();
        ++pass.steps;
        if (tune_marker != 0) {
            pass.marked_notes.push_back(size_t(tune_note_ptr - tune.notes));
            tune_marker = 0;
        }
    } while (tune_note != 0);
    return pass;
}

// The first tune plays the opening tune's notes, its first ones as given, in a rhythm
// of its own with its marks; the second opens on its given notes.
TEST_F(IntroRoutine, TitleTunesKeepTheCountsRangesLengthsFirstNotesTotalsAndMarksTheyMust) {
    EXPECT_EQ(title_tune_1.notes, opening_tune_divisors.data());
    const tune_test::TuneTable tables[] = {
        {"title 1", title_tune_1.notes, title_tune_1.lengths, [] { return play_once(title_tune_1); }, 79, 86, 4057,
         9619, {50, 100, 150}, {{4553, 0}, {4829, 0}, {5209, 0}, {4829, 0}, {5209, 0}}, 6116,
         {45, 49, 53, 58, 63, 68, 73}},
        {"title 2", title_tune_2.notes, title_tune_2.lengths, [] { return play_once(title_tune_2); }, 55, 55, 4553,
         9105, {12, 25, 50, 75}, {{9105, 50}, {9105, 50}, {9105, 25}, {7229, 50}}, 2442, {}},
    };
    for (const tune_test::TuneTable& table : tables) tune_test::expect_tune_keeps(table);
}

}  // namespace
