#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

// The command-line form of a headless script: keys at virtual times, as the tools that
// run the programs headless take them ("ENTER@5.5", "a@12", "SHIFT+TAB@3").
namespace headless {

// A time in seconds, such as "12" or "5.25", in virtual nanoseconds; nothing for any
// other text, a negative time or one past a day.
std::optional<Nanoseconds> parse_seconds(const std::string& text);

// Puts each NAME@SECONDS on the host's script. Throws std::invalid_argument naming the
// first one that is not a key name at a time; then none of them is put on.
void script_keys(HeadlessHost& host, const std::vector<std::string>& keys);

}  // namespace headless
