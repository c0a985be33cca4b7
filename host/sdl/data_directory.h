#pragma once
#include <optional>
#include <string>
#include <vector>

// Where the programs' data file lies, so that they play from wherever they are started:
// the current directory first, then beside the executable (its own directory and the
// one above it, the build directory that holds bin/), then the installed data directory,
// given relative to the executable's.
namespace sdl_host {

struct DataDirectory {
    // The first place that holds anything of that name; the current directory is ".", so
    // that it serves however long its name.
    std::optional<std::string> found;
    std::vector<std::string> looked_in;     // places without the file
    std::vector<std::string> not_searched;  // places that could not be looked in, with the reason
};

DataDirectory find_data_directory(const std::string& file_name, const std::string& executable_directory,
                                  const std::string& installed_relative);

}  // namespace sdl_host
