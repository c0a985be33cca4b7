#include "host/shared/saved_settings.h"

#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "host/shared/kept_file.h"
#include "host/shared/play_time.h"

namespace host_shared {

namespace {

constexpr std::string_view volume_key = "volume";
constexpr std::string_view voice_key = "voice";
constexpr std::string_view colours_key = "colours";
constexpr std::string_view pace_key = "pace";
constexpr std::string_view quit_question_key = "quit-question";
constexpr std::string_view play_time_key = "play-time";
constexpr std::string_view hand_key = "hand";
constexpr std::string_view known_keys[] = {volume_key,        voice_key,     colours_key, pace_key,
                                           quit_question_key, play_time_key, hand_key};
// Far more than a file of a few settings can honestly hold.
constexpr std::size_t largest_settings = 64 * 1024;

// The words each setting of a few choices is written in.
constexpr std::pair<std::string_view, speaker::Voice> voice_words[] = {{"soft", speaker::Voice::soft},
                                                                       {"pc", speaker::Voice::pc}};
constexpr std::pair<std::string_view, speaker::Pace> pace_words[] = {
    {"1", speaker::real_pace}, {"3/4", speaker::three_quarter_pace}, {"1/2", speaker::half_pace}};

// The file's lines, the last one with or without its newline.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    std::istringstream in{std::string(text)};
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

// The one word after the key on the text's first line for it; none where the line is
// missing or holds no word or more than one.
std::optional<std::string> word_of(const std::vector<std::string>& lines, std::string_view key) {
    for (const std::string& line : lines) {
        if (key_of(line) != key) continue;
        std::istringstream words(line.substr(line.find(key) + key.size()));
        std::string word, more;
        if (!(words >> word) || (words >> more)) return std::nullopt;
        return word;
    }
    return std::nullopt;
}

// A whole number and nothing else.
std::optional<int> number_of(const std::optional<std::string>& word) {
    if (!word) return std::nullopt;
    std::istringstream in(*word);
    int number = 0;
    char more = 0;
    if (!(in >> number) || (in >> more)) return std::nullopt;
    return number;
}

template <typename Value, std::size_t count>
std::optional<Value> value_of(const std::optional<std::string>& word,
                              const std::pair<std::string_view, Value> (&words)[count]) {
    for (const auto& [name, value] : words) {
        if (word == name) return value;
    }
    return std::nullopt;
}

template <typename Value, std::size_t count>
std::string_view word_for(Value value, const std::pair<std::string_view, Value> (&words)[count]) {
    for (const auto& [name, each] : words) {
        if (each == value) return name;
    }
    return words[0].first;
}

bool is_known(const std::string& key) {
    for (const std::string_view known : known_keys) {
        if (key == known) return true;
    }
    return false;
}

}  // namespace

std::filesystem::path settings_file() {
    const std::optional<std::filesystem::path> folder = config_home();
    return folder ? *folder / "sunny-jet" / "settings" : std::filesystem::path();
}

// The first line of a setting decides, and one that is damaged or out of range means that
// setting's default.
SavedSettings settings_in(std::string_view text, int fallback_volume, int top_volume) {
    const std::vector<std::string> lines = lines_of(text);
    SavedSettings settings;
    settings.volume = fallback_volume;
    const std::optional<int> step = number_of(word_of(lines, volume_key));
    if (step && *step >= 0 && *step <= top_volume) settings.volume = *step;
    settings.voice = value_of(word_of(lines, voice_key), voice_words).value_or(settings.voice);
    const std::optional<std::string> colours = word_of(lines, colours_key);
    settings.colours = colour_set_named(colours.value_or("")).value_or(settings.colours);
    settings.pace = value_of(word_of(lines, pace_key), pace_words).value_or(settings.pace);
    settings.quit_question = word_of(lines, quit_question_key) != "off";
    const std::optional<int> minutes = number_of(word_of(lines, play_time_key));
    for (const int limit : PlayTime::limit_minutes) {
        if (minutes == limit) settings.play_time_minutes = limit;
    }
    settings.left_handed = word_of(lines, hand_key) == "left";
    return settings;
}

SavedSettings saved_settings(const std::filesystem::path& file, int fallback_volume, int top_volume) {
    return settings_in(read_kept_file(file, largest_settings).value_or(""), fallback_volume, top_volume);
}

std::string settings_text(const SavedSettings& settings, std::string_view old_text) {
    std::ostringstream text;
    text << volume_key << ' ' << settings.volume << '\n'
         << voice_key << ' ' << word_for(settings.voice, voice_words) << '\n'
         << colours_key << ' ' << colour_set_name(settings.colours) << '\n'
         << pace_key << ' ' << word_for(settings.pace, pace_words) << '\n'
         << quit_question_key << ' ' << (settings.quit_question ? "on" : "off") << '\n'
         << play_time_key << ' ' << settings.play_time_minutes << '\n'
         << hand_key << ' ' << (settings.left_handed ? "left" : "right") << '\n';
    for (const std::string& line : lines_of(old_text)) {
        if (is_setting(line) && !is_known(key_of(line))) text << line << '\n';
    }
    return text.str();
}

// Only a plain file is read again: anything else in its place was reported when the run
// began, and is replaced now.
bool save_settings(const std::filesystem::path& file, const SavedSettings& settings) {
    if (file.empty()) return false;
    std::string old;
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error))) {
        old = read_kept_file(file, largest_settings).value_or("");
    }
    return write_kept_file(file, settings_text(settings, old));
}

}  // namespace host_shared
