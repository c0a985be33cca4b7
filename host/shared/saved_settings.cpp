#include "host/shared/saved_settings.h"

#include <sstream>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/kept_file.h"
#include "host/shared/play_time.h"

namespace host_shared {

namespace {

constexpr const char* volume_key = "volume";
constexpr const char* quit_question_key = "quit-question";
constexpr const char* play_time_key = "play-time";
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

// The words after the key on the file's first line for it; none where the line is missing.
std::optional<std::string> setting_in(const std::vector<std::string>& lines, std::string_view key) {
    for (const std::string& line : lines) {
        if (key_of(line) != key) continue;
        return line.substr(line.find(key) + key.size());
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path settings_file() {
    const std::optional<std::filesystem::path> folder = config_home();
    return folder ? *folder / "sunny-jet" / "settings" : std::filesystem::path();
}

// The file holds one setting a line, "volume 6"; the first line of a setting decides, and
// one that is damaged or out of range means that setting's default.
SavedSettings settings_in(std::string_view text, int fallback_volume, int top_volume) {
    const std::vector<std::string> lines = lines_of(std::string(text));
    SavedSettings settings{fallback_volume, true, 0};
    std::istringstream volume(setting_in(lines, volume_key).value_or(""));
    int step = 0;
    char more = 0;
    if ((volume >> step) && !(volume >> more) && step >= 0 && step <= top_volume) settings.volume = step;
    std::istringstream question(setting_in(lines, quit_question_key).value_or(""));
    std::string word, after;
    settings.quit_question = !(question >> word) || word != "off" || (question >> after);
    std::istringstream play_time(setting_in(lines, play_time_key).value_or(""));
    int minutes = 0;
    if ((play_time >> minutes) && !(play_time >> more)) {
        for (const int limit : PlayTime::limit_minutes) {
            if (minutes == limit) settings.play_time_minutes = minutes;
        }
    }
    return settings;
}

SavedSettings saved_settings(const std::filesystem::path& file, int fallback_volume, int top_volume) {
    return settings_in(read_kept_file(file, largest_settings).value_or(""), fallback_volume, top_volume);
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
