#pragma once
#include <cstddef>
#include <vector>

#include "host/shared/gamepad_axis.h"
#include "host/shared/key_press.h"
#include "host/shared/saved_settings.h"
#include "host/shared/settings_menu.h"
#include "host/shared/words_picture.h"

// Host convenience: the settings screen a host shows over the picture, worked with the
// keys (Up and Down choose an item, Left and Right change it, Enter steps it round, Esc
// or F10 closes) or a gamepad (the d-pad, A steps round, B closes). Every item but the
// touch screens' own, with the choice the settings hold.
namespace host_shared {

class SettingsScreen {
public:
    // What a key or a button asks of the screen.
    enum class Command { none, up, down, back, on, round, close };
    // The key's command; none for any other key.
    static Command key_command(const KeyPress& press);
    // The commands of the buttons that went down between two readings of the pad.
    static std::vector<Command> pad_commands(const PadReading& before, const PadReading& now);

    SettingsScreen();
    // The settings after the command, the chosen item moved by it; `close` changes nothing.
    SavedSettings apply(Command command, const SavedSettings& settings);
    // The screen as the host's letters draw it.
    WordsPicture picture(const SavedSettings& settings) const;
    const SettingsItem& chosen() const { return *items_[row_]; }

private:
    std::vector<const SettingsItem*> items_;
    std::size_t row_ = 0;
};

}  // namespace host_shared
