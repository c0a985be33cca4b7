#include "host/shared/settings_screen.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace host_shared {

namespace {

constexpr std::string_view help[] = {"Arrows: choose and change", "Enter: next  Esc, F10: close",
                                     "Pad: d-pad, A next, B close"};

}  // namespace

SettingsScreen::Command SettingsScreen::key_command(const KeyPress& press) {
    if (press.kind != KeyPress::Kind::named) return Command::none;
    switch (press.key) {
        case pc::Key::up: return Command::up;
        case pc::Key::down: return Command::down;
        case pc::Key::left: return Command::back;
        case pc::Key::right: return Command::on;
        case pc::Key::enter: return Command::round;
        case pc::Key::escape:
        case pc::Key::f10: return Command::close;
        default: return Command::none;
    }
}

std::vector<SettingsScreen::Command> SettingsScreen::pad_commands(const PadReading& before, const PadReading& now) {
    std::vector<Command> commands;
    const auto went_down = [&](bool PadReading::*button, Command command) {
        if (now.*button && !(before.*button)) commands.push_back(command);
    };
    went_down(&PadReading::up, Command::up);
    went_down(&PadReading::down, Command::down);
    went_down(&PadReading::left, Command::back);
    went_down(&PadReading::right, Command::on);
    went_down(&PadReading::a, Command::round);
    went_down(&PadReading::b, Command::close);
    return commands;
}

SettingsScreen::SettingsScreen() {
    for (const SettingsItem& item : settings_items()) {
        if (!item.touch_only) items_.push_back(&item);
    }
}

SavedSettings SettingsScreen::apply(Command command, const SavedSettings& settings) {
    switch (command) {
        case Command::up: row_ = row_ == 0 ? 0 : row_ - 1; break;
        case Command::down: row_ = std::min(row_ + 1, items_.size() - 1); break;
        case Command::back: return with_settings_choice(chosen(), stepped_choice(chosen(), settings, -1, false), settings);
        case Command::on: return with_settings_choice(chosen(), stepped_choice(chosen(), settings, +1, false), settings);
        case Command::round: return with_settings_choice(chosen(), stepped_choice(chosen(), settings, +1, true), settings);
        case Command::none:
        case Command::close: break;
    }
    return settings;
}

WordsPicture SettingsScreen::picture(const SavedSettings& settings) const {
    std::vector<std::pair<std::string_view, std::string_view>> rows;
    for (const SettingsItem* item : items_) rows.emplace_back(item->name, item->choices[settings_choice(*item, settings)]);
    return settings_picture("Settings", rows, row_, help);
}

}  // namespace host_shared
