#include "host/shared/pad_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/key_name.h"

namespace {

using host_shared::PadActions;
using host_shared::PadPlayer;
using host_shared::PadReading;
using pc::WaitingPoint;
using Clock = PadPlayer::Clock;
using std::chrono::milliseconds;

using test_support::key_name;

void join(std::string& all, const std::string& more) {
    if (more.empty()) return;
    if (!all.empty()) all.push_back(' ');
    all.append(more);
}

std::string names(const PadActions& actions) {
    std::string all;
    for (const pc::KeyStroke& key : actions.strokes) join(all, key_name(key));
    return all;
}

PadReading pressing(char button) {
    PadReading pad;
    switch (button) {
        case 'u': pad.up = true; break;
        case 'd': pad.down = true; break;
        case 'l': pad.left = true; break;
        case 'r': pad.right = true; break;
        case 'a': pad.a = true; break;
        case 'b': pad.b = true; break;
        case 's': pad.start = true; break;
        case 'k': pad.y = 32767; break;  // the stick pushed down
        default: break;
    }
    return pad;
}

// Presses each button in turn (u d l r the d-pad, k the stick down, a b, s Start) and
// lets it go, at a waiting point, and gives the keys the presses typed.
std::string typed(pc::Waiting waiting, std::string_view buttons) {
    PadPlayer player;
    const Clock::time_point now{};
    std::string all;
    player.read({}, true, waiting, now);
    for (char button : buttons) {
        join(all, names(player.read(pressing(button), true, waiting, now)));
        player.read({}, true, waiting, now);
    }
    return all;
}

// What the pad types where each point waits: the picker's choices go round from one end
// to the other, and each answer presses what the controls table says.
TEST(PadPlayer, TypesWhatTheChosenControlPresses) {
    struct Case {
        WaitingPoint point;
        bool times_stick;
        std::string_view buttons;
        std::string keys;
    };
    const Case cases[] = {
        {WaitingPoint::letter_field, false, "a", "A"},
        {WaitingPoint::letter_field, false, "rra", "C"},
        {WaitingPoint::letter_field, false, "da", "J"},
        {WaitingPoint::letter_field, false, "la", "I"},
        {WaitingPoint::letter_field, false, "ua", "1"},
        {WaitingPoint::letter_field, false, "bs", "BACKSPACE ENTER"},
        {WaitingPoint::digit_field, false, "a", "BACKSPACE 1 ENTER"},
        {WaitingPoint::digit_field, false, "ra", "BACKSPACE 2 ENTER"},
        {WaitingPoint::digit_field, false, "la", "BACKSPACE 3 ENTER"},
        {WaitingPoint::digit_field, false, "b", ""},
        {WaitingPoint::yes_no_answer, false, "ra", "BACKSPACE n ENTER"},
        {WaitingPoint::play_again, false, "a", "y"},
        {WaitingPoint::play_again, false, "rra", "n"},
        {WaitingPoint::intro_menu, false, "ra", "i"},
        {WaitingPoint::message, false, "a", "ENTER"},
        {WaitingPoint::page, false, "s", "ENTER"},
        {WaitingPoint::flight, false, "dulrk", "DOWN UP LEFT RIGHT DOWN"},
        {WaitingPoint::flight, false, "abs", "ENTER"},
        {WaitingPoint::flight, true, "dk", ""},
        {WaitingPoint::none, false, "das", "ENTER"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(typed({c.point, true, c.times_stick}, c.buttons), c.keys)
            << int(c.point) << " " << c.buttons;
    }
}

// The game port has the pad in flight and where nothing is declared; where the picker
// answers, its stick is centred and its buttons up.
TEST(PadPlayer, GivesThePortThePadOnlyWhereItSteers) {
    const PadReading pad{.x = -32768, .a = true};
    const host_shared::StickState centred;
    for (WaitingPoint point : {WaitingPoint::flight, WaitingPoint::none, WaitingPoint::letter_field, WaitingPoint::message}) {
        PadPlayer player;
        const PadActions actions = player.read(pad, true, {point, true, true}, Clock::time_point{});
        const bool on_port = point == WaitingPoint::flight || point == WaitingPoint::none;
        EXPECT_EQ(actions.stick, on_port ? host_shared::pad_stick(pad) : centred) << int(point);
        EXPECT_EQ(actions.stick.buttons[0], on_port) << int(point);
    }
}

// Back held for a second presses ESC once; a direction held in flight repeats its arrow.
TEST(PadPlayer, HeldButtonsActInTime) {
    const pc::Waiting flight{WaitingPoint::flight, false, false};
    const Clock::time_point start{};
    {
        PadPlayer player;
        EXPECT_EQ(names(player.read({.back = true}, true, flight, start)), "");
        EXPECT_EQ(names(player.turn(flight, start + milliseconds(999))), "");
        EXPECT_EQ(names(player.turn(flight, start + milliseconds(1000))), "ESC");
        EXPECT_EQ(names(player.turn(flight, start + milliseconds(3000))), "");
        player.read({}, true, flight, start + milliseconds(3100));
        EXPECT_EQ(names(player.turn(flight, start + milliseconds(4200))), "");
    }
    {
        PadPlayer player;
        EXPECT_EQ(names(player.read({.down = true}, true, flight, start)), "DOWN");
        EXPECT_EQ(names(player.turn(flight, start + PadPlayer::repeat_delay - milliseconds(1))), "");
        EXPECT_EQ(names(player.turn(flight, start + PadPlayer::repeat_delay)), "DOWN");
        EXPECT_EQ(names(player.turn(flight, start + PadPlayer::repeat_delay + PadPlayer::repeat_period)), "DOWN");
        player.read({}, true, flight, start + milliseconds(500));
        EXPECT_EQ(names(player.turn(flight, start + milliseconds(900))), "");
    }
}

// Back and Start together, in either order, ask for the host's settings once; Back then
// gives no ESC however long it is held, and Start no ENTER but where it came first.
TEST(PadPlayer, BackAndStartTogetherAskForTheSettings) {
    const pc::Waiting flight{WaitingPoint::flight, false, false};
    const Clock::time_point start{};
    const struct {
        const char* what;
        std::vector<PadReading> readings;
        std::vector<bool> settings;
        std::string keys;
    } cases[] = {
        {"Back, then Start", {{.back = true}, {.start = true, .back = true}}, {false, true}, ""},
        {"Start, then Back", {{.start = true}, {.start = true, .back = true}}, {false, true}, "ENTER"},
        {"both at once, held", {{.start = true, .back = true}, {.start = true, .back = true}}, {true, false}, ""},
        {"Start let go and pressed again", {{.start = true, .back = true}, {.back = true}, {.start = true, .back = true}},
         {true, false, true}, ""},
        {"Start alone", {{.start = true}, {}}, {false, false}, "ENTER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PadPlayer player;
        std::string keys;
        std::vector<bool> settings;
        for (const PadReading& reading : c.readings) {
            const PadActions actions = player.read(reading, true, flight, start);
            join(keys, names(actions));
            settings.push_back(actions.settings);
        }
        join(keys, names(player.turn(flight, start + milliseconds(2000))));
        EXPECT_EQ(settings, c.settings);
        EXPECT_EQ(keys, c.keys);
    }
}

// A pad pulled out pauses in flight only; the picker is there only where it answers, not
// where A goes on.
TEST(PadPlayer, PausesWhenPulledOutInFlightAndShowsThePickerWhereItAnswers) {
    for (WaitingPoint point : {WaitingPoint::flight, WaitingPoint::page, WaitingPoint::letter_field}) {
        PadPlayer player;
        player.read({}, true, {point, false, false}, Clock::time_point{});
        EXPECT_EQ(player.picker().has_value(), point == WaitingPoint::letter_field);
        EXPECT_EQ(player.read({}, false, {point, false, false}, Clock::time_point{}).pause, point == WaitingPoint::flight);
        EXPECT_FALSE(player.picker().has_value());
    }
    PadPlayer player;
    player.read({}, true, {WaitingPoint::play_again, false, false}, Clock::time_point{});
    player.read({.right = true}, true, {WaitingPoint::play_again, false, false}, Clock::time_point{});
    const host_shared::PadPicker expected{{{"Play again", "New level", "All done"}}, 0, 1, "A choose"};
    EXPECT_EQ(player.picker(), expected);
}

}  // namespace
