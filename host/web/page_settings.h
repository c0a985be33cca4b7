#pragma once
#include <string>

#include "host/shared/saved_settings.h"

// The page's settings: kept in the browser's storage as the same text the window's
// settings file holds, and the grown-ups' panel, which shows the shared settings menu
// as the program hands it over (page_settings_menu) and chooses through it
// (page_choose_setting).
namespace web_host {

// The settings kept in the page's storage, each missing or damaged one its default. A
// volume an older page kept on its own counts where the text holds none.
host_shared::SavedSettings kept_settings();
// Keeps the settings in the page's storage with the other lines its text held, in place
// of an older page's volume.
void keep_settings_text(const host_shared::SavedSettings& settings);
// The menu for the panel: {"items": [{"name", "choices", "choice", "touchOnly"}...],
// "leftHanded"}.
std::string settings_menu_json(const host_shared::SavedSettings& settings);

}  // namespace web_host
