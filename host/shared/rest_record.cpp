/*
 * Locates the kept rest and accepts it only when the bytes read equal the record exactly, newline
 * included.
 */
#include "host/shared/rest_record.h"

#include <iostream>

#include "host/shared/kept_file.h"

namespace host_shared {

std::optional<std::filesystem::path> rest_file() {
    const auto state = state_home();
    if (!state) return std::nullopt;
    return *state / "sunny-jet" / "rest";
}

bool holds_rest(const std::optional<std::string>& bytes, std::string_view where) {
    // Having no bytes is the ordinary case and stays silent; an empty string is a mismatch and
    // gets the message.
    if (!bytes) return false;
    if (*bytes == rest_record) return true;
    std::cerr << "Sunny Jet: " << where << " is not a kept rest: it is taken as none\n";
    return false;
}

bool rest_kept(const std::filesystem::path& file) {
    return holds_rest(read_kept_file(file, 4096), file.string());
}

}  // namespace host_shared
