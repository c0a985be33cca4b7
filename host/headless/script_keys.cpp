/*
 * Turns NAME@SECONDS texts into key presses in two passes, so that a bad entry throws before the
 * host's script is touched.
 */
#include "host/headless/script_keys.h"

#include <charconv>
#include <stdexcept>
#include <utility>

namespace headless {

std::optional<Nanoseconds> parse_seconds(const std::string& text) {
    double seconds = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, seconds, std::chars_format::fixed);
    // A number with a tail, as in "5x", leaves stop short of end. The negated range test also
    // refuses NaN, which from_chars can parse.
    if (text.empty() || error != std::errc{} || stop != end || !(seconds >= 0 && seconds <= 86'400)) return std::nullopt;
    return Nanoseconds(seconds * 1e9);
}

void script_keys(HeadlessHost& host, const std::vector<std::string>& keys) {
    std::vector<std::pair<Nanoseconds, std::string>> timed;
    for (const std::string& key : keys) {
        // Splits at the last @, so "@@3" gives the name "@" and 3 s.
        const size_t at = key.rfind('@');
        const std::optional<Nanoseconds> time = at == std::string::npos ? std::nullopt : parse_seconds(key.substr(at + 1));
        if (!time) throw std::invalid_argument("not a key at a time (NAME@SECONDS): " + key);
        const std::string name = key.substr(0, at);
        if (!key_by_name(name)) throw std::invalid_argument("unknown key name in " + key + ": " + name);
        timed.emplace_back(*time, name);
    }
    for (const auto& [time, name] : timed) host.key_at_time(time, name);
}

}  // namespace headless
