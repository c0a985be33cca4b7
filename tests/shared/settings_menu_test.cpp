#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "host/shared/settings_menu.h"

namespace {

using host_shared::SavedSettings;
using host_shared::SettingsItem;

const SettingsItem& item_named(std::string_view name) {
    const auto items = host_shared::settings_items();
    const auto found = std::find_if(items.begin(), items.end(), [&](const SettingsItem& item) { return item.name == name; });
    EXPECT_NE(found, items.end()) << name;
    return *found;
}

// Settings far from the defaults, so that a choice that changes the wrong setting shows.
const SavedSettings unusual{.volume = 3, .voice = speaker::Voice::pc, .colours = host_shared::ColourSet::deuteranopia,
                            .pace = speaker::three_quarter_pace, .quit_question = false, .play_time_minutes = 45,
                            .left_handed = true};

// A choice's words say what it sets: the settings it gives are these settings with that
// one change, and they show as that choice.
TEST(SettingsMenu, EachChoiceSetsWhatItsWordsSay) {
    const struct {
        const char* item;
        const char* choice;
        std::function<void(SavedSettings&)> change;
    } cases[] = {
        {"Volume", "Off", [](auto& s) { s.volume = 0; }},
        {"Volume", "10 of 10", [](auto& s) { s.volume = 10; }},
        {"Volume", "6 of 10", [](auto& s) { s.volume = 6; }},
        {"Voice", "Soft", [](auto& s) { s.voice = speaker::Voice::soft; }},
        {"Voice", "PC", [](auto& s) { s.voice = speaker::Voice::pc; }},
        {"Colours", "CGA's own", [](auto& s) { s.colours = host_shared::ColourSet::cga; }},
        {"Colours", "Protanopia", [](auto& s) { s.colours = host_shared::ColourSet::protanopia; }},
        {"Colours", "Deuteranopia", [](auto& s) { s.colours = host_shared::ColourSet::deuteranopia; }},
        {"Colours", "Tritanopia", [](auto& s) { s.colours = host_shared::ColourSet::tritanopia; }},
        {"Speed", "Full", [](auto& s) { s.pace = speaker::real_pace; }},
        {"Speed", "3/4", [](auto& s) { s.pace = speaker::three_quarter_pace; }},
        {"Speed", "1/2", [](auto& s) { s.pace = speaker::half_pace; }},
        {"Stop question", "On", [](auto& s) { s.quit_question = true; }},
        {"Stop question", "Off", [](auto& s) { s.quit_question = false; }},
        {"Play time", "No limit", [](auto& s) { s.play_time_minutes = 0; }},
        {"Play time", "15 minutes", [](auto& s) { s.play_time_minutes = 15; }},
        {"Play time", "60 minutes", [](auto& s) { s.play_time_minutes = 60; }},
        {"Hand", "Right", [](auto& s) { s.left_handed = false; }},
        {"Hand", "Left", [](auto& s) { s.left_handed = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + ": " + c.choice);
        const SettingsItem& item = item_named(c.item);
        const auto word = std::find(item.choices.begin(), item.choices.end(), c.choice);
        ASSERT_NE(word, item.choices.end());
        const std::size_t choice = std::size_t(word - item.choices.begin());
        for (const SavedSettings& from : {SavedSettings{}, unusual}) {
            SavedSettings expected = from;
            c.change(expected);
            const SavedSettings chosen = host_shared::with_settings_choice(item, choice, from);
            EXPECT_EQ(chosen, expected);
            EXPECT_EQ(host_shared::settings_choice(item, chosen), choice);
        }
    }
}

// Every choice of every item is its own: none gives the settings of another.
TEST(SettingsMenu, NoTwoChoicesGiveTheSameSettings) {
    for (const SettingsItem& item : host_shared::settings_items()) {
        SCOPED_TRACE(std::string(item.name));
        ASSERT_GE(item.choices.size(), 2u);
        for (std::size_t choice = 0; choice < item.choices.size(); ++choice) {
            EXPECT_EQ(host_shared::settings_choice(item, host_shared::with_settings_choice(item, choice, unusual)), choice);
        }
        EXPECT_EQ(host_shared::with_settings_choice(item, item.choices.size(), unusual), unusual);
    }
}

// Only the hand is for touch screens; the window shows every other item.
TEST(SettingsMenu, OnlyTheHandIsForTouchScreens) {
    for (const SettingsItem& item : host_shared::settings_items()) {
        EXPECT_EQ(item.touch_only, item.name == "Hand") << item.name;
    }
}

// Left and Right stop at the ends; Enter goes round, so that one button reaches every choice.
TEST(SettingsMenu, StepsStopAtTheEndsOrGoRound) {
    const struct {
        const char* item;
        SavedSettings settings;
        int by;
        bool round;
        std::size_t expected;
    } cases[] = {
        {"Volume", {.volume = 10}, +1, false, 10},
        {"Volume", {.volume = 10}, +1, true, 0},
        {"Volume", {.volume = 0}, -1, false, 0},
        {"Volume", {.volume = 0}, -1, true, 10},
        {"Volume", {.volume = 5}, -1, false, 4},
        {"Speed", {.pace = speaker::half_pace}, +1, true, 0},
        {"Speed", {.pace = speaker::real_pace}, +1, false, 1},
        {"Voice", {.voice = speaker::Voice::soft}, +1, true, 1},
        {"Voice", {.voice = speaker::Voice::pc}, +1, true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host_shared::stepped_choice(item_named(c.item), c.settings, c.by, c.round), c.expected)
            << c.item << ' ' << c.by << (c.round ? " round" : "");
    }
}

}  // namespace
