#include "host/shared/saved_settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace host_shared {

namespace {

constexpr const char* volume_key = "volume";

}  // namespace

std::filesystem::path settings_file() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::path folder;
    if (config != nullptr && config[0] != '\0') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        return {};
    }
    return folder / "sunny-jet" / "settings";
}

// The file holds one line, "volume 6"; anything else in it is no setting.
int saved_volume(const std::filesystem::path& file, int fallback, int top) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) return fallback;
    std::istringstream words(line);
    std::string key;
    int step = 0;
    char more = 0;
    if (!(words >> key >> step) || key != volume_key || (words >> more) || step < 0 || step > top) return fallback;
    return step;
}

// Written beside the file and renamed over it, so that a run stopped half way leaves the
// old file whole.
bool save_volume(const std::filesystem::path& file, int step) {
    if (file.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path written = file;
    written += ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << volume_key << ' ' << step << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(written, file, error);
    if (!error) return true;
    std::filesystem::remove(written, error);
    return false;
}

}  // namespace host_shared
