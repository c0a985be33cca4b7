#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/saved_settings.h"

// The settings as a player chooses them, the one table that the window's settings screen
// and the page's panel both show: each item with its choices in words, the choice a
// SavedSettings holds, and the SavedSettings a choice gives.
namespace host_shared {

struct SettingsItem {
    enum class Kind { volume, voice, colours, speed, quit_question, play_time, hand };
    Kind kind;
    std::string_view name;             // "Volume", "Voice", ...
    std::vector<std::string> choices;  // in words, in the order they are stepped through
    bool touch_only;                   // shown only where the controls are touched
};

// Every item, in the order they are shown.
std::span<const SettingsItem> settings_items();
// Which of the item's choices the settings hold.
std::size_t settings_choice(const SettingsItem& item, const SavedSettings& settings);
// The settings with the item at that choice; a choice the item lacks changes nothing.
SavedSettings with_settings_choice(const SettingsItem& item, std::size_t choice, SavedSettings settings);
// The choice `by` steps on from the one the settings hold (-1 back, +1 on): kept at
// the ends, or going round from the last to the first where `round` is set.
std::size_t stepped_choice(const SettingsItem& item, const SavedSettings& settings, int by, bool round);

}  // namespace host_shared
