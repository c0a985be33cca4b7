#include "host/sdl/data_directory.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace sdl_host {

// Deliberate change: DOS looked in the current directory alone; the programs play wherever
// they are started from.
DataDirectory find_data_directory(const std::string& file_name, const std::string& executable_directory,
                                  const std::string& installed_relative) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> places{fs::current_path(error)};
    if (!executable_directory.empty()) {
        const fs::path own = fs::path(executable_directory) / "";
        for (const fs::path& place : {own, own / "..", own / installed_relative}) places.push_back(place);
    }
    DataDirectory result;
    for (const fs::path& place : places) {
        // Without the slash SDL ends a directory with, and without "..": the names are shown.
        std::string name = (place / "").lexically_normal().string();
        if (name.size() > 1) name.pop_back();
        if (std::find(result.looked_in.begin(), result.looked_in.end(), name) != result.looked_in.end()) continue;
        result.looked_in.push_back(name);
        // Anything of that name counts, so that a damaged one is refused by the programs
        // rather than passed over for another.
        if (!result.found && fs::exists(fs::symlink_status(fs::path(name) / file_name, error))) result.found = name;
    }
    return result;
}

DataDirectory find_data_file(const std::string& installed_relative) {
    char* base = SDL_GetBasePath();
    DataDirectory place = find_data_directory(data_file_name, base != nullptr ? base : "", installed_relative);
    SDL_free(base);
    return place;
}

}  // namespace sdl_host
