#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "host/shared/colour_sets.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/pace.h"
#include "host/speaker/speaker_filter.h"

// The settings a player or a parent changes, kept from one run to the next as a small
// text, one setting a line: in a file through the hosts' careful way of keeping one, or
// in the page's storage. A missing, damaged or unwritable file means the defaults, never
// an error; settings this version does not know are kept as they are.
namespace host_shared {

// $XDG_CONFIG_HOME/sunny-jet/settings (an absolute one), else ~/.config/sunny-jet/settings;
// empty when neither variable names a folder.
std::filesystem::path settings_file();

// What the text holds, each setting read on its own: a missing or damaged line gives
// that setting's default.
struct SavedSettings {
    // The volume step, or the fallback where there is none from 0 to top ("volume 6").
    int volume = speaker::MasterVolume::first_step;
    // The loudspeaker's voice ("voice soft", "voice pc").
    speaker::Voice voice = speaker::Voice::soft;
    // The colours the picture is shown in ("colours tritanopia", by colour_set_name).
    ColourSet colours = ColourSet::cga;
    // How fast the machine runs: real, three quarters or half ("pace 1", "pace 3/4",
    // "pace 1/2").
    speaker::Pace pace = speaker::real_pace;
    // Whether ESC that would end the game asks first: "quit-question off" turns it off; no
    // line, or a damaged one, means it asks.
    bool quit_question = true;
    // The play-time limit in minutes, one of PlayTime::limit_minutes ("play-time 30"); none
    // where the line is missing or holds anything else.
    int play_time_minutes = 0;
    // A touch screen's controls swapped for a left hand ("hand left"); only the page
    // shows touch controls, the window keeps the setting for it.
    bool left_handed = false;

    bool operator==(const SavedSettings&) const = default;
};
// The settings in a text of one setting a line, as the file or the page's storage holds.
SavedSettings settings_in(std::string_view text, int fallback_volume = speaker::MasterVolume::first_step,
                          int top_volume = speaker::MasterVolume::top_step);
// The file read once, so that a file that cannot be read is reported once.
SavedSettings saved_settings(const std::filesystem::path& file, int fallback_volume = speaker::MasterVolume::first_step,
                             int top_volume = speaker::MasterVolume::top_step);
// The text that keeps these settings: a line for each, then every other setting the old
// text held, so that the settings of a later version outlast a run of this one.
std::string settings_text(const SavedSettings& settings, std::string_view old_text = {});
// Keeps the settings and the file's other lines, making the folder if need be; false
// where the file cannot be written.
bool save_settings(const std::filesystem::path& file, const SavedSettings& settings);

}  // namespace host_shared
