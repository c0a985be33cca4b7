#include "host/web/page_settings.h"

#include <array>
#include <optional>

#include <emscripten.h>

#include "host/shared/settings_menu.h"
#include "host/web/json_words.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"

namespace web_host {

namespace {

// The largest settings text the page reads; a longer one is damage, and gives the defaults.
constexpr int largest_text = 4096;

// The text kept in the page's storage, or none.
std::optional<std::string> kept_text() {
    std::array<char, largest_text> text{};
    if (page_saved_settings(text.data(), int(text.size())) == 0) return std::nullopt;
    return std::string(text.data());
}

// The volume an older page kept on its own where it is a step the volume has; anything
// else (99, 4294967297) gives the first volume.
int older_volume() {
    const double step = page_saved_volume();
    return step >= 0 && step <= speaker::MasterVolume::top_step ? int(step) : speaker::MasterVolume::first_step;
}

}  // namespace

host_shared::SavedSettings kept_settings() {
    return host_shared::settings_in(kept_text().value_or(""), older_volume());
}

void keep_settings_text(const host_shared::SavedSettings& settings) {
    page_save_settings(host_shared::settings_text(settings, kept_text().value_or("")).c_str());
}

std::string settings_menu_json(const host_shared::SavedSettings& settings) {
    std::string text = "{\"items\": [";
    const auto items = host_shared::settings_items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const host_shared::SettingsItem& item = items[i];
        if (i > 0) text += ", ";
        text += "{\"name\": " + json_string(item.name) + ", \"choices\": [";
        for (std::size_t c = 0; c < item.choices.size(); ++c) text += (c > 0 ? ", " : "") + json_string(item.choices[c]);
        text += "], \"choice\": " + std::to_string(host_shared::settings_choice(item, settings)) +
                ", \"touchOnly\": " + (item.touch_only ? "true" : "false") + "}";
    }
    return text + "], \"leftHanded\": " + (settings.left_handed ? "true" : "false") + "}";
}

}  // namespace web_host

// The menu as the settings are kept now, as JSON; it stays until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* page_settings_menu() {
    static std::string menu;
    menu = web_host::settings_menu_json(web_host::kept_settings());
    return menu.c_str();
}

// A choice made on the panel: kept at once, and applied by the running host at its next
// turn. An item or a choice the menu lacks changes nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void page_choose_setting(int item, int choice) {
    const auto items = host_shared::settings_items();
    if (item < 0 || std::size_t(item) >= items.size() || choice < 0) return;
    const host_shared::SavedSettings chosen =
        host_shared::with_settings_choice(items[std::size_t(item)], std::size_t(choice), web_host::kept_settings());
    web_host::keep_settings_text(chosen);
    if (web_host::WebHost* host = web_host::running_host()) host->choose_settings(chosen);
}
