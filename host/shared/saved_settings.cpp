#include "host/shared/saved_settings.h"

#include <sstream>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/kept_file.h"

namespace host_shared {

namespace {

constexpr const char* volume_key = "volume";
// Far more than a file of a few settings can honestly hold.
constexpr std::size_t largest_settings = 64 * 1024;

// The file's lines, the last one with or without its newline.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string key_of(const std::string& line) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    return key;
}

// A line another version may have written: printable text, kept as it is. A line with
// control characters in it is damage, and goes.
bool is_setting(const std::string& line) {
    if (key_of(line).empty()) return false;
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path settings_file() {
    const std::optional<std::filesystem::path> folder = config_home();
    return folder ? *folder / "sunny-jet" / "settings" : std::filesystem::path();
}

// The file holds one setting a line, "volume 6"; the first volume line decides, and one
// that is damaged or out of range means the first volume.
int saved_volume(const std::filesystem::path& file, int fallback, int top) {
    const std::optional<std::string> text = read_kept_file(file, largest_settings);
    if (!text) return fallback;
    for (const std::string& line : lines_of(*text)) {
        if (key_of(line) != volume_key) continue;
        std::istringstream words(line);
        std::string key;
        int step = 0;
        char more = 0;
        if (!(words >> key >> step) || (words >> more) || step < 0 || step > top) return fallback;
        return step;
    }
    return fallback;
}

// The volume line first, then every other setting the file held, so that the settings
// of a later version outlast a run of this one. Only a plain file is read again: anything
// else in its place was reported when the run began, and is replaced now.
bool save_volume(const std::filesystem::path& file, int step) {
    if (file.empty()) return false;
    std::string text = std::string(volume_key) + ' ' + std::to_string(step) + '\n';
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        if (const std::optional<std::string> old = read_kept_file(file, largest_settings)) {
            for (const std::string& line : lines_of(*old)) {
                if (key_of(line) != volume_key && is_setting(line)) text += line + '\n';
            }
        }
    }
    return write_kept_file(file, text);
}

}  // namespace host_shared
