#pragma once
#include <filesystem>
#include <string_view>

// The settings a player changes in the window, kept from one run to the next in a small
// text file, one setting a line, through the hosts' careful way of keeping a file. A
// missing, damaged or unwritable file means the defaults, never an error; settings this
// version does not know are kept as they are.
namespace host_shared {

// $XDG_CONFIG_HOME/sunny-jet/settings (an absolute one), else ~/.config/sunny-jet/settings;
// empty when neither variable names a folder.
std::filesystem::path settings_file();

// What the file holds, each setting read on its own.
struct SavedSettings {
    // The volume step, or the fallback where there is none from 0 to top.
    int volume;
    // Whether ESC that would end the game asks first: "quit-question off" turns it off; no
    // line, or a damaged one, means it asks.
    bool quit_question;
    // The play-time limit in minutes, one of PlayTime::limit_minutes ("play-time 30"); none
    // where the line is missing or holds anything else.
    int play_time_minutes;
};
// The settings in a text of one setting a line, as the file or the page's storage holds.
SavedSettings settings_in(std::string_view text, int fallback_volume, int top_volume);
// The file read once, so that a file that cannot be read is reported once.
SavedSettings saved_settings(const std::filesystem::path& file, int fallback_volume, int top_volume);
// Keeps the volume step and the file's other settings, making the folder if need be;
// false where the file cannot be written.
bool save_volume(const std::filesystem::path& file, int step);

}  // namespace host_shared
