#pragma once
#include <optional>
#include <string>
#include <vector>

// Where the programs' data file lies, so that they play from wherever they are started:
// the current directory first, then beside the executable (its own directory and the
// one above it, the build directory that holds bin/), then the installed data directory,
// given relative to the executable's.
namespace sdl_host {

constexpr const char* data_file_name = "KPX_AIRD.DB";

struct DataDirectory {
    std::optional<std::string> found;  // the first place that holds anything of that name
    std::vector<std::string> looked_in;  // every place, in order, each once
};

DataDirectory find_data_directory(const std::string& file_name, const std::string& executable_directory,
                                  const std::string& installed_relative);
// The data file's place for this executable (SDL's base path).
DataDirectory find_data_file(const std::string& installed_relative);

}  // namespace sdl_host
