#include "host/shared/settings_menu.h"

#include <algorithm>
#include <array>

#include "host/shared/play_time.h"

namespace host_shared {

namespace {

using Kind = SettingsItem::Kind;

constexpr std::array voices{speaker::Voice::soft, speaker::Voice::pc};
constexpr std::array paces{speaker::real_pace, speaker::three_quarter_pace, speaker::half_pace};

std::vector<std::string> volume_words() {
    std::vector<std::string> words{"Off"};
    for (int step = 1; step <= speaker::MasterVolume::top_step; ++step) {
        words.push_back(std::to_string(step) + " of " + std::to_string(speaker::MasterVolume::top_step));
    }
    return words;
}

std::vector<std::string> play_time_words() {
    std::vector<std::string> words;
    for (const int minutes : PlayTime::limit_minutes) {
        words.push_back(minutes == 0 ? "No limit" : std::to_string(minutes) + " minutes");
    }
    return words;
}

template <typename Value, std::size_t count>
std::size_t index_of(const std::array<Value, count>& values, const Value& value) {
    return std::size_t(std::find(values.begin(), values.end(), value) - values.begin()) % count;
}

}  // namespace

std::span<const SettingsItem> settings_items() {
    static const std::vector<SettingsItem> items{
        {Kind::volume, "Volume", volume_words(), false},
        {Kind::voice, "Voice", {"Soft", "PC"}, false},
        {Kind::colours, "Colours", {"CGA's own", "Protanopia", "Deuteranopia", "Tritanopia"}, false},
        {Kind::speed, "Speed", {"Full", "3/4", "1/2"}, false},
        {Kind::quit_question, "Stop question", {"On", "Off"}, false},
        {Kind::play_time, "Play time", play_time_words(), false},
        {Kind::hand, "Hand", {"Right", "Left"}, true},
    };
    return items;
}

std::size_t settings_choice(const SettingsItem& item, const SavedSettings& settings) {
    switch (item.kind) {
        case Kind::volume: return std::size_t(std::clamp(settings.volume, 0, speaker::MasterVolume::top_step));
        case Kind::voice: return index_of(voices, settings.voice);
        case Kind::colours: return index_of(colour_sets, settings.colours);
        case Kind::speed: return index_of(paces, settings.pace);
        case Kind::quit_question: return settings.quit_question ? 0 : 1;
        case Kind::play_time:
            return index_of(std::to_array(PlayTime::limit_minutes), settings.play_time_minutes);
        case Kind::hand: return settings.left_handed ? 1 : 0;
    }
    return 0;
}

SavedSettings with_settings_choice(const SettingsItem& item, std::size_t choice, SavedSettings settings) {
    if (choice >= item.choices.size()) return settings;
    switch (item.kind) {
        case Kind::volume: settings.volume = int(choice); break;
        case Kind::voice: settings.voice = voices[choice]; break;
        case Kind::colours: settings.colours = colour_sets[choice]; break;
        case Kind::speed: settings.pace = paces[choice]; break;
        case Kind::quit_question: settings.quit_question = choice == 0; break;
        case Kind::play_time: settings.play_time_minutes = PlayTime::limit_minutes[choice]; break;
        case Kind::hand: settings.left_handed = choice == 1; break;
    }
    return settings;
}

std::size_t stepped_choice(const SettingsItem& item, const SavedSettings& settings, int by, bool round) {
    const int count = int(item.choices.size());
    const int next = int(settings_choice(item, settings)) + by;
    return std::size_t(round ? (next % count + count) % count : std::clamp(next, 0, count - 1));
}

}  // namespace host_shared
