#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shared/settings_screen.h"

namespace {

using host_shared::KeyPress;
using host_shared::PadReading;
using host_shared::SavedSettings;
using host_shared::SettingsScreen;
using Command = SettingsScreen::Command;

TEST(SettingsScreen, KeysAndButtonsGiveTheirCommands) {
    const struct {
        KeyPress press;
        Command command;
    } keys[] = {
        {{KeyPress::Kind::named, pc::Key::up}, Command::up},
        {{KeyPress::Kind::named, pc::Key::down}, Command::down},
        {{KeyPress::Kind::named, pc::Key::left}, Command::back},
        {{KeyPress::Kind::named, pc::Key::right}, Command::on},
        {{KeyPress::Kind::named, pc::Key::enter}, Command::round},
        {{KeyPress::Kind::named, pc::Key::escape}, Command::close},
        {{KeyPress::Kind::named, pc::Key::f10}, Command::close},
        {{KeyPress::Kind::named, pc::Key::f9}, Command::none},
        {{KeyPress::Kind::character, {}, 'a'}, Command::none},
    };
    for (const auto& k : keys) EXPECT_EQ(SettingsScreen::key_command(k.press), k.command) << int(k.press.key);

    const struct {
        const char* what;
        PadReading before, now;
        std::vector<Command> commands;
    } pads[] = {
        {"the d-pad", {}, {.up = true, .down = true, .left = true, .right = true}, {Command::up, Command::down, Command::back, Command::on}},
        {"A and B", {}, {.a = true, .b = true}, {Command::round, Command::close}},
        {"held buttons do nothing again", {.down = true, .a = true}, {.down = true, .a = true}, {}},
        {"let go does nothing", {.b = true}, {}, {}},
        {"Start, Back and the stick do nothing", {}, {.x = 32767, .y = -32768, .start = true, .back = true}, {}},
    };
    for (const auto& p : pads) EXPECT_EQ(SettingsScreen::pad_commands(p.before, p.now), p.commands) << p.what;
}

// Up and Down stop at the first and the last item the window shows, which is not the
// touch screens' Hand; Left, Right and round change only the chosen item.
TEST(SettingsScreen, ChoosesAnItemAndChangesOnlyIt) {
    SettingsScreen screen;
    SavedSettings settings;
    const auto run = [&](std::vector<Command> commands) {
        for (const Command command : commands) settings = screen.apply(command, settings);
    };
    run({Command::up});
    EXPECT_EQ(screen.chosen().name, "Volume");
    run({Command::back, Command::back});
    EXPECT_EQ(settings.volume, 6);
    run({Command::down, Command::down, Command::on, Command::on, Command::on, Command::on});
    EXPECT_EQ(screen.chosen().name, "Colours");
    EXPECT_EQ(settings.colours, host_shared::ColourSet::tritanopia);
    run({Command::round});
    EXPECT_EQ(settings.colours, host_shared::ColourSet::cga);
    run({Command::down, Command::on, Command::close, Command::none});
    EXPECT_EQ(settings.pace, speaker::three_quarter_pace);
    run(std::vector(10, Command::down));
    EXPECT_EQ(screen.chosen().name, "Play time");
    run({Command::round});
    const SavedSettings expected{.volume = 6, .pace = speaker::three_quarter_pace, .play_time_minutes = 15};
    EXPECT_EQ(settings, expected);
}

// The picture shows the choice the settings hold and the item chosen.
TEST(SettingsScreen, ThePictureShowsTheChoicesAndTheChosenItem) {
    SettingsScreen screen;
    const SavedSettings tritanopia{.colours = host_shared::ColourSet::tritanopia};
    const host_shared::WordsPicture first = screen.picture({});
    EXPECT_EQ(screen.picture({}).pixels, first.pixels);
    EXPECT_NE(screen.picture(tritanopia).pixels, first.pixels);
    screen.apply(Command::down, {});
    EXPECT_NE(screen.picture({}).pixels, first.pixels);
    EXPECT_EQ(screen.picture({}).width, first.width);
    // Fits over the narrowest picture it is drawn on, a font pixel a scan line at 4:3.
    EXPECT_LE(first.width, 200 * 4 / 3);
    EXPECT_LE(first.height, 200);
}

}  // namespace
