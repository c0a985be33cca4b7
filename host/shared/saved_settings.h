#pragma once
#include <filesystem>

// The settings a player changes in the window, kept from one run to the next in a small
// text file, one setting a line, through the hosts' careful way of keeping a file. A
// missing, damaged or unwritable file means the defaults, never an error; settings this
// version does not know are kept as they are.
namespace host_shared {

// $XDG_CONFIG_HOME/sunny-jet/settings (an absolute one), else ~/.config/sunny-jet/settings;
// empty when neither variable names a folder.
std::filesystem::path settings_file();

// The volume step kept in the file, or fallback where there is none from 0 to top.
int saved_volume(const std::filesystem::path& file, int fallback, int top);
// Keeps the volume step and the file's other settings, making the folder if need be;
// false where the file cannot be written.
bool save_volume(const std::filesystem::path& file, int step);

}  // namespace host_shared
