#include "host/sdl/data_directory.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace sdl_host {

namespace {

namespace fs = std::filesystem;

// Without the slash SDL ends a directory with, and without "..": the names are shown.
std::string shown(const fs::path& directory) {
    std::string name = (directory / "").lexically_normal().string();
    if (name.size() > 1) name.pop_back();
    return name;
}

// SDL gives no reason when it cannot tell where the executable is; the link it reads
// does (a name longer than a path may be, most often).
std::string why_no_base_path() {
    char first = 0;
    if (::readlink("/proc/self/exe", &first, 1) < 0) return std::strerror(errno);
    const char* said = SDL_GetError();
    return said != nullptr && said[0] != '\0' ? said : "SDL gives no reason";
}

}  // namespace

// Deliberate change: DOS looked in the current directory alone; the programs play wherever
// they are started from.
DataDirectory find_data_directory(const std::string& file_name, const std::string& executable_directory,
                                  const std::string& installed_relative) {
    struct Place {
        fs::path path;
        std::string name;
    };
    std::error_code error;
    const fs::path current = fs::current_path(error);
    std::vector<Place> places{{".", error ? "the current directory" : shown(current)}};
    if (!executable_directory.empty()) {
        const fs::path own = fs::path(executable_directory) / "";
        for (const fs::path& place : {own, own / "..", own / installed_relative}) places.push_back({shown(place), shown(place)});
    }
    DataDirectory result;
    std::vector<std::string> seen;
    for (const Place& place : places) {
        if (std::find(seen.begin(), seen.end(), place.name) != seen.end()) continue;
        seen.push_back(place.name);
        // Anything of that name counts, so that a damaged one is refused by the programs
        // rather than passed over for another. Only where the look says "not there" is
        // the file missing; a name too long or a directory that may not be searched is
        // reported as such. Past the place that holds it, the places are only named.
        result.places.push_back(place.name);
        if (result.found) continue;
        const fs::file_status status = fs::symlink_status(place.path / file_name, error);
        if (fs::exists(status)) {
            result.found = place.path.string();
            result.found_place = place.name;
        } else if (status.type() == fs::file_type::not_found) {
            result.looked_in.push_back(place.name);
        } else {
            result.not_searched.push_back(place.name + " (" + error.message() + ")");
        }
    }
    return result;
}

DataDirectory find_data_file(const std::string& installed_relative) {
    char* base = SDL_GetBasePath();
    DataDirectory place = find_data_directory(data_file_name, base != nullptr ? base : "", installed_relative);
    SDL_free(base);
    if (base == nullptr) {
        const std::string unknown = "the program's folders (where it is cannot be worked out: " + why_no_base_path() + ")";
        place.places.push_back(unknown);
        if (!place.found) place.not_searched.push_back(unknown);
    }
    return place;
}

std::vector<std::string> search_report(const DataDirectory& place, std::size_t longest) {
    const auto shortened = [longest](const std::string& name) {
        if (name.size() <= longest) return name;
        const std::size_t head = (longest - 3) / 2, tail = longest - 3 - head;
        std::string text(name, 0, head);
        text.append("...").append(name, name.size() - tail, tail);
        return text;
    };
    std::vector<std::string> report;
    if (!place.looked_in.empty()) {
        std::string line = std::string(data_file_name) + " is in none of these places:";
        for (const std::string& directory : place.looked_in) line.append(" ").append(shortened(directory));
        report.push_back(line);
    }
    for (const std::string& directory : place.not_searched) {
        report.push_back(std::string(data_file_name) + " could not be looked for in " + shortened(directory));
    }
    return report;
}

}  // namespace sdl_host
