// The whole intro on the headless host, from scripted keys and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

#include "intro_run.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "system/speed_governor.h"

namespace {

using namespace intro_test;

// Two-bit pixel values, given as the ink when a screen is read; blue and black below are values of
// the background instead.
constexpr int colour_1 = 1;
constexpr int colour_2 = 2;
constexpr int colour_3 = 3;
constexpr int blue = 1;
constexpr int black = 0;
constexpr Nanoseconds second = 1'000'000'000;

// What a screen is, told from what it reads.
std::string name_of(const Screen& s) {
    // Each kind of screen is known by a fixed text at a fixed scan line, and the first match
    // decides.
    if (s.line(100, colour_3).text == "Loading... Please Wait.") return "loading";
    // The menu line mixes inks, so a reading in a single ink would miss part of it.
    if (s.background() == black && s.line(75, any_ink, 2).text == "Press P To Start Program") return "menu";
    if (s.line(191, colour_1).text == "Press Any Key.") return "verse " + s.line(44, colour_3, 2).text;
    if (s.line(192, colour_1).text == "Press any key to continue.") {
        // The second title line is blank on many pages, which leaves a trailing space: the first
        // page is "page Playing the Game ", while the seventh ends in "(cont.)".
        return "page " + s.line(0, colour_1).text + " " + s.line(10, colour_1).text;
    }
    return "?";
}

// One name per step that was reached, so comparing with a full list also checks that the run got
// through its whole script.
std::vector<std::string> names_seen(const IntroRun& run) {
    std::vector<std::string> names;
    for (const Screen& s : run.seen) names.push_back(name_of(s));
    return names;
}

// What a normal end must leave behind, whichever way the run got there: the loading screen still
// up in graphics mode, files closed, the tick vector as before and the speaker silent.
void expect_loading_screen_and_clean_exit(const IntroRun& run) {
    EXPECT_EQ(run.exit_code, 0);
    // The text has 23 characters of two bytes each, so centring it on 80 bytes puts it at 40 - 23
    // = 17.
    EXPECT_EQ(run.end.line(100, colour_3), (Screen::Line{17, "Loading... Please Wait."}));
    EXPECT_EQ(run.end.background(), blue);
    EXPECT_EQ(run.bios_video_mode, 4);
    EXPECT_NE(run.end.mode_register & 0x02, 0) << "graphics";
    EXPECT_EQ(run.open_files, 0u);
    EXPECT_TRUE(run.tick_vector_restored);
    // The last change tells the final state of the speaker, so there must be at least one before
    // it is read.
    ASSERT_FALSE(run.sound.empty());
    EXPECT_FALSE(run.sound.back().gate && run.sound.back().data) << "the speaker is left sounding";
}

// One key for each verse screen, so the step that follows, number 3 counted from 0, meets the
// menu.
const std::vector<std::string> through_the_verse{"SPACE", "SPACE", "SPACE"};

// The first list is taken by value and extended, which leaves shared lists such as
// through_the_verse as they were.
std::vector<std::string> steps(std::vector<std::string> first, const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// On a fast machine the governor is on for the whole run and taken off at the end.
TEST(Intro, OnAFastMachineEndsWithTheGovernorsTickHandlerRemoved) {
    Script script{.steps = steps(through_the_verse, {"P"})};
    script.config.profile = &pc::fast_profile();
    const IntroRun run = run_intro(script);
    // The flag keeps its value after the run. That the handler itself is gone shows in the
    // restored tick vector, checked with the clean exit below.
    EXPECT_EQ(intro::governor_enabled, 1);
    EXPECT_EQ(names_seen(run), (std::vector<std::string>{"verse It's sunny in Willow-Brook town,",
                                                         "verse Now it's your turn to fly",
                                                         "verse So buckle up, get set, let's go!", "menu"}));
    expect_loading_screen_and_clean_exit(run);
}

TEST(Intro, RunsFromTheAnimationsThroughTheVerseAndMenuToLoadingWithP) {
    const IntroRun run = run_intro({.steps = steps(through_the_verse, {"P"})});
    expect_loading_screen_and_clean_exit(run);
    // The screens are indexed below, so a run that stopped early must end the test here.
    ASSERT_EQ(run.seen.size(), 4u);

    for (size_t screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(screen);
        const Screen& s = run.seen[screen];
        EXPECT_EQ(s.background(), blue);
        for (const int y : {44, 68, 92, 116}) {
            const Screen::Line line = s.line(y, colour_3, 2);
            EXPECT_GE(line.text.size(), 17u) << y;
            EXPECT_LE(line.text.size(), 32u) << y;
            // A line of n characters covers 2n of the 80 bytes, so its centred start is 40 - n:
            // the first line of the verse has 32 characters and starts at column 8.
            EXPECT_EQ(line.column, 40 - int(line.text.size())) << line.text;
        }
        EXPECT_EQ(s.line(191, colour_1), (Screen::Line{26, "Press Any Key."}));
    }
    EXPECT_NE(names_seen(run)[0], names_seen(run)[1]);
    EXPECT_NE(names_seen(run)[1], names_seen(run)[2]);

    const Screen& menu = run.seen[3];
    EXPECT_EQ(menu.background(), black);
    for (const auto& [y, line, key] : {std::tuple{75, "Press P To Start Program", " P "},
                                       std::tuple{95, "Press I For Instructions", " I "}}) {
        // The whole line is read in any ink first, then its three parts in their own inks. At two
        // bytes a character, "Press" takes columns 16 to 25, the key with its spaces 26 to 31, and
        // the rest starts at 32.
        EXPECT_EQ(menu.line(y, any_ink, 2), (Screen::Line{16, line}));
        EXPECT_EQ(menu.text(16, y, 5, colour_1, 2), "Press");
        EXPECT_EQ(menu.text(26, y, 3, colour_3, 2), key);
        // The 8 characters skipped are "Press" and the key with a space on either side.
        EXPECT_EQ(menu.text(32, y, 16, colour_1, 2), std::string(line).substr(8));
    }
}

TEST(Intro, EscAtAnyWaitEndsOnTheLoadingScreen) {
    struct Case {
        std::vector<std::string> steps;
        std::string where;
    };
    const std::vector<std::string> eleven_pages(11, "SPACE");
    for (const Case& c : {
             Case{{"ESC"}, "verse It's sunny in Willow-Brook town,"},
             Case{{"SPACE", "ESC"}, "verse Now it's your turn to fly"},
             Case{{"SPACE", "SPACE", "ESC"}, "verse So buckle up, get set, let's go!"},
             Case{steps(through_the_verse, {"ESC"}), "menu"},
             Case{steps(through_the_verse, {"I", "ESC"}), "page Playing the Game "},
             Case{steps(steps(through_the_verse, {"I"}), steps(eleven_pages, {"ESC"})), "page Using the Joystick "},
         }) {
        SCOPED_TRACE(c.where);
        const IntroRun run = run_intro({.steps = c.steps});
        ASSERT_EQ(run.seen.size(), c.steps.size());
        // The last look is taken just before ESC goes in, so it names the wait that ESC ended.
        EXPECT_EQ(name_of(run.seen.back()), c.where);
        expect_loading_screen_and_clean_exit(run);
    }
}

using SoundEvent = std::tuple<Nanoseconds, bool, bool, uint16_t>;

// Changes at the very moment given are left out, and times count as well as tones, so two equal
// lists mean the same sound at the same instants.
std::vector<SoundEvent> sound_until(const IntroRun& run, Nanoseconds until) {
    std::vector<SoundEvent> events;
    for (const auto& change : run.sound) {
        if (change.time < until) events.emplace_back(change.time, change.gate, change.data, change.divisor);
    }
    return events;
}

// The animations read nothing, and the first verse screen's wait empties the buffer
// first: neither ESC nor P nor F1 typed during them changes a thing. The keys are
// spread from the first note of the first animation's tune to the end of the second.
TEST(Intro, KeysTypedDuringTheAnimationsChangeNothing) {
    // The two empty steps give a key left in the buffer time to show: it would pass the verse
    // screen before the third look.
    const Script quiet{.steps = {"-", "-", "ESC"}};
    const IntroRun plain = run_intro(quiet);
    ASSERT_EQ(plain.seen.size(), 3u);
    // The first moment with both gate and data on is the first audible note, which marks the start
    // of the animations.
    const auto first_note = std::find_if(plain.sound.begin(), plain.sound.end(),
                                         [](const headless::SpeakerChange& c) { return c.gate && c.data; });
    ASSERT_NE(first_note, plain.sound.end());
    const Nanoseconds animations_start = first_note->time;
    const Nanoseconds animations_end = plain.seen[0].time;
    ASSERT_GT(animations_end, animations_start + 10 * second);

    Script typed = quiet;
    const std::array<const char*, 8> keys{"ESC", "P", "SPACE", "F1", "I", "ENTER", "F2", "x"};
    // Eight keys split the time into nine equal gaps, so none falls on the very start or end. With
    // 90 seconds they would come at 10, 20 and so on up to 80.
    const Nanoseconds spacing = (animations_end - animations_start) / (keys.size() + 1);
    for (size_t i = 0; i < keys.size(); ++i) typed.keys_at_time.emplace_back(animations_start + (i + 1) * spacing, keys[i]);
    const IntroRun keyed = run_intro(typed);
    ASSERT_EQ(keyed.seen.size(), 3u);
    // Virtual time must agree to the nanosecond, so even a short delay caused by a key would be
    // noticed.
    EXPECT_EQ(keyed.seen[0].time, plain.seen[0].time);
    // F1 is among the typed keys; had it been taken, the notes after it would be missing from the
    // second list.
    EXPECT_EQ(sound_until(keyed, keyed.seen[0].time), sound_until(plain, plain.seen[0].time));
    for (const Screen& s : keyed.seen) EXPECT_EQ(name_of(s), "verse It's sunny in Willow-Brook town,");
    expect_loading_screen_and_clean_exit(keyed);
}

// Extended keys are wrong keys, those whose scan codes are the codes of P, p, I and i
// (the down arrow, Alt+F9, PgUp, Alt+F2) as well.
TEST(Menu, AnswersPAndIAndBeepsOnceAtAnyOtherKeyExtendedKeysIncluded) {
    enum Outcome { starts, opens_pages, beeps, stays_quiet };
    struct Case {
        const char* key;
        Outcome outcome;
    };
    // The down arrow's scan code 50h equals the character code of P, and PgUp's 49h that of I. A
    // menu that mixed up the two kinds of code would take them for answers.
    for (const Case& c : {
             Case{"p", starts},        Case{"P", starts},         Case{"i", opens_pages},
             Case{"I", opens_pages},   Case{"x", beeps},          Case{"ENTER", beeps},
             Case{"SPACE", beeps},     Case{"DOWN", beeps},       Case{"SHIFT+DOWN", beeps},
             Case{"KP2", beeps},       Case{"ALT+F9", beeps},     Case{"PGUP", beeps},
             Case{"KP9", beeps},       Case{"ALT+F2", beeps},     Case{"LEFT", beeps},
             Case{"F3", beeps},        Case{"F1", stays_quiet},   Case{"F2", stays_quiet},
             Case{";", stays_quiet},   Case{"<", stays_quiet},
         }) {
        SCOPED_TRACE(c.key);
        // The key goes in at step 3 and ESC at step 4, so looks 3 and 4 show the menu before the
        // key and the result after it.
        const IntroRun run = run_intro({.steps = steps(through_the_verse, {c.key, "ESC"})});
        expect_loading_screen_and_clean_exit(run);
        if (c.outcome == starts) {
            // P ends the intro at once, so the step with ESC is never reached.
            EXPECT_EQ(run.seen.size(), 4u);
            continue;
        }
        ASSERT_EQ(run.seen.size(), 5u);
        EXPECT_EQ(run.menu_beeps[4] - run.menu_beeps[3], c.outcome == beeps ? 1u : 0u);
        // The warning sounds for 20000 loop passes (and the tick's work inside them).
        for (size_t i = 0; i + 1 < run.sound.size(); ++i) {
            const headless::SpeakerChange& on = run.sound[i];
            if (!(on.gate && on.data && on.divisor == 2000)) continue;
            const pc::CostProfile& cost = pc::cost_profile();
            const Nanoseconds nominal = 20000 * cost.delay_loop_pass;
            EXPECT_GE(run.sound[i + 1].time - on.time, nominal);
            // The loop can be stretched by a few timer interrupts and by the port accesses around
            // it, so the length is checked against a range.
            EXPECT_LE(run.sound[i + 1].time - on.time, nominal + 3 * cost.timer_interrupt + 2 * cost.port_access);
        }
        if (c.outcome == opens_pages) {
            EXPECT_EQ(name_of(run.seen[4]), "page Playing the Game ");
        } else {
            // Neither a wrong key nor a switch may alter a single byte of the menu's picture.
            EXPECT_EQ(run.seen[4].video, run.seen[3].video);
        }
    }
}

TEST(Menu, KeysTypedWhileTheWarningBeepSoundsAreDropped) {
    // The step callback gets no host, so the pointer is kept from prepare. It is valid only while
    // run_intro runs, because the host lives inside that call.
    headless::HeadlessHost* host = nullptr;
    Script script{.steps = steps(through_the_verse, {"x", "-", "x", "ESC"})};
    script.prepare = [&](headless::HeadlessHost& h) { host = &h; };
    // P, 50 ms into the beep that the first wrong key starts.
    script.on_step = [&](size_t step, const Screen&) {
        // This runs before the step's own key is pressed, so P is set for 50 ms ahead and arrives
        // while the warning is sounding.
        if (step == 3) host->key_at_time(pc::virtual_now() + second / 20, "P");
    };
    const IntroRun run = run_intro(script);
    ASSERT_EQ(run.seen.size(), 7u);
    for (size_t step = 3; step < 7; ++step) EXPECT_EQ(name_of(run.seen[step]), "menu") << step;
    EXPECT_EQ(run.menu_beeps[4], 1u);
    // The count stays at 1 over the empty step: P was neither answered nor treated as another
    // wrong key. The second x then brings it to 2.
    EXPECT_EQ(run.menu_beeps[5], 1u);
    EXPECT_EQ(run.menu_beeps[6], 2u);
    expect_loading_screen_and_clean_exit(run);
}

// Lines are given as scan lines. An empty title_continued means there is no second title line, and
// first_item is just the beginning of the first body line.
struct PageLayout {
    const char* title;
    const char* title_continued;
    std::vector<int> body_lines;
    const char* first_item;
};

const std::array<PageLayout, 12> page_layouts{{
    {"Playing the Game", "", {70, 80, 90, 100, 110}, "1."},
    {"Playing the Game (cont.)", "", {75, 85, 95, 105}, "2."},
    {"Playing the Game (cont.)", "", {20, 30, 40, 50, 60, 70, 80, 164, 174}, "3."},
    {"Playing the Game (cont.)", "", {80, 90, 100}, "4."},
    {"Playing the Game (cont.)", "", {70, 80, 90, 100, 110}, "5."},
    {"Earning or Losing Points and Fuel", "", {15, 35, 45, 55, 75, 85, 95, 115, 125, 145, 155, 165}, "1. Points"},
    {"Earning or Losing Points and Fuel", "(cont.)", {25, 55, 65, 95, 105, 115, 125, 155, 165}, "2. Fuel"},
    {"Levels of Play", "", {15, 45, 55, 65, 85, 105, 115}, "1. Level 1"},
    {"Levels of Play (cont.)", "", {15, 35, 45, 55, 75, 85, 95, 105, 115, 135, 145, 155}, "2. Level 2"},
    {"Levels of Play (cont.)", "", {15, 75, 85, 95, 105, 115}, "3. Level 3"},
    {"Special Key Help", "", {65, 75, 105, 115}, "1."},
    {"Using the Joystick", "", {55, 65, 75, 105, 115, 125}, "1."},
}};

// The byte column and scan line of the top left corner, and four rows of five characters: a
// picture 10 bytes wide and 32 lines high.
struct KeyLayout {
    int x, y;
    std::array<std::string, 4> rows;
};
// A hex escape takes in every hex digit that follows it, so a letter from A to F or a digit
// straight after one of these codes would change the code.
const KeyLayout up_key{35, 90, {"8    ", "     ", "    \x02", "    \x03"}};
const KeyLayout left_key{23, 106, {"4    ", "     ", " \x06\x07\x07 ", "     "}};
const KeyLayout right_key{47, 106, {"6    ", "     ", " \x08\x08\x09 ", "     "}};
const KeyLayout down_key{35, 130, {"2    ", "     ", "    \x05", "    \x04"}};

std::vector<KeyLayout> keys_on_page(size_t page) {
    // The second page shows the up key alone, 30 lines lower than on the third page, which has all
    // four.
    if (page == 1) return {{35, 120, up_key.rows}};
    if (page == 2) return {up_key, left_key, right_key, down_key};
    return {};
}

// Each page: its title, its body lines at their scan lines from column 0, the key
// pictures, the footer, and nothing on any other scan line.
void expect_page(const Screen& s, size_t page) {
    const PageLayout& layout = page_layouts[page];
    EXPECT_EQ(s.background(), blue);
    const std::string title = layout.title;
    EXPECT_EQ(s.line(0, colour_1), (Screen::Line{40 - int(title.size()), title}));
    // Collects the scan lines that something is expected on; those left unmarked must be empty at
    // the end.
    std::vector<bool> drawn(200, false);
    const auto mark = [&](int y, int lines) {
        for (int line = y; line < y + lines; ++line) drawn[size_t(line)] = true;
    };
    mark(0, 8);
    if (*layout.title_continued != 0) {
        // Seven characters, centred at 40 - 7 = 33.
        EXPECT_EQ(s.line(10, colour_1), (Screen::Line{33, layout.title_continued}));
        mark(10, 8);
    }
    for (size_t i = 0; i < layout.body_lines.size(); ++i) {
        const int y = layout.body_lines[i];
        // An item starts with its number or letter, its continuation three spaces in.
        const Screen::Line line = s.line(y, colour_3);
        EXPECT_EQ(line.text.find('?'), std::string::npos) << line.text;
        if (i == 0) {
            EXPECT_EQ(line.column, 0) << line.text;
            EXPECT_EQ(line.text.substr(0, std::string(layout.first_item).size()), layout.first_item);
        } else {
            // Three spaces are six bytes. A line at column 0 has at least one character, so
            // looking at text[1] stays within the string.
            EXPECT_TRUE(line.column == 6 || (line.column == 0 && line.text[1] == '.')) << line.text;
        }
        mark(y, 8);
    }
    for (const KeyLayout& key : keys_on_page(page)) {
        for (int row = 0; row < 4; ++row) {
            // The expected rows go through the font as well, because 08h shares its glyph with 07h
            // and reads back as 07h.
            EXPECT_EQ(s.text(key.x, key.y + 8 * row, 5, colour_3), as_read(key.rows[size_t(row)]))
                << "key at " << key.x << ", " << key.y;
        }
        for (int y = key.y; y < key.y + 32; ++y) {
            for (int p = key.x * 4; p < (key.x + 10) * 4; ++p) {
                // Every pixel of the key must be 2 or 3, the ground or the ink, so a hole or a
                // stray pixel of another value fails. For the up key at column 35 these are pixels
                // 140 to 179.
                ASSERT_GE(s.pixel(p, y), colour_2) << "key at " << key.x << ", " << key.y;
            }
        }
        mark(key.y, 32);
    }
    EXPECT_EQ(s.line(192, colour_1), (Screen::Line{0, "Press any key to continue."}));
    mark(192, 8);
    for (int y = 0; y < 200; ++y) {
        if (drawn[size_t(y)]) continue;
        // Title, body, keys and footer have marked their lines by now; any byte set elsewhere is a
        // leftover or a misplaced line.
        for (int x = 0; x < 80; ++x) ASSERT_EQ(s.byte(x, y), 0) << "something drawn at " << x << ", " << y;
    }
}

TEST(Pages, ShowTheTwelveInOrderThenTheMenuAgainWhereIStartsThemOver) {
    std::vector<std::string> script = steps(through_the_verse, {"I"});
    for (int page = 0; page < 12; ++page) script.push_back("SPACE");
    script.insert(script.end(), {"I", "ESC"});
    const IntroRun run = run_intro({.steps = script});
    ASSERT_EQ(run.seen.size(), 18u);
    for (size_t page = 0; page < 12; ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        expect_page(run.seen[4 + page], page);
    }
    EXPECT_EQ(name_of(run.seen[16]), "menu");
    // The menu drawn after the pages must match the first one byte for byte, so nothing of the
    // last page may remain.
    EXPECT_EQ(run.seen[16].video, run.seen[3].video);
    expect_page(run.seen[17], 0);
    EXPECT_EQ(run.menu_beeps.back(), 0u);
    expect_loading_screen_and_clean_exit(run);
}

// The buttons count only once F2 (or "<") has switched them on, and the menu never
// reads them: button 1 gives ENTER, button 2 the code of P.
TEST(Joystick, ButtonsPassTheVerseAndPagesOnlyAfterF2AndNeverAnswerTheMenu) {
    const IntroRun run = run_intro({.steps = {"BUTTON1", "F2", "BUTTON1", "BUTTON2", "<", "BUTTON1", "<", "BUTTON1",
                                             "BUTTON1", "BUTTON2", "I", "BUTTON1", "BUTTON2", "ESC"}});
    const std::string verse_1 = "verse It's sunny in Willow-Brook town,";
    const std::string verse_2 = "verse Now it's your turn to fly";
    const std::string verse_3 = "verse So buckle up, get set, let's go!";
    // The second and third pages carry the same title, so this one name stands for both.
    const std::string page = "page Playing the Game (cont.) ";
    EXPECT_EQ(names_seen(run), (std::vector<std::string>{verse_1, verse_1, verse_1, verse_2, verse_3, verse_3, verse_3,
                                                         verse_3, "menu", "menu", "menu", "page Playing the Game ",
                                                         page, page}));
    // Button 2 gives the code of P, yet at the menu the buttons neither start the game nor count
    // as wrong keys.
    EXPECT_EQ(run.menu_beeps.back(), 0u);
    expect_loading_screen_and_clean_exit(run);
}

// F1 and ";" switch the sound, which the menu's warning beep shows; neither passes a
// verse screen.
TEST(Sound, F1OrSemicolonSwitchesTheSoundWithoutEndingAWait) {
    const IntroRun run =
        run_intro({.steps = steps({"F1", ";", "F1"}, steps(through_the_verse, {"x", ";", "x", "F1", "x", "ESC"}))});
    const std::string verse_1 = "verse It's sunny in Willow-Brook town,";
    const std::vector<std::string> names = names_seen(run);
    ASSERT_EQ(names.size(), 12u);
    // The fourth look is still the first verse screen, since SPACE goes in only after it.
    for (size_t step = 0; step < 4; ++step) EXPECT_EQ(names[step], verse_1);
    for (size_t step = 6; step < 12; ++step) EXPECT_EQ(names[step], "menu");
    // Off after three switches: the first wrong key is silent, the second is heard.
    EXPECT_EQ(run.menu_beeps[7], 0u);
    // The semicolon at step 7 turned the sound on again, so the x at step 8 is heard. F1 at step 9
    // turns it off, and the last x leaves the count at 1.
    EXPECT_EQ(run.menu_beeps[9], 1u);
    EXPECT_EQ(run.menu_beeps[11], 1u);
    expect_loading_screen_and_clean_exit(run);
}

}  // namespace
