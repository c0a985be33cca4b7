#pragma once
#include <cstddef>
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
    // The first place that holds anything of that name; the current directory is ".", so
    // that it serves however long its name.
    std::optional<std::string> found;
    std::optional<std::string> found_place;  // that place's name as shown
    std::vector<std::string> places;         // every place by name, in order, each once
    std::vector<std::string> looked_in;      // places looked in before it, without the file
    std::vector<std::string> not_searched;   // places that could not be looked in, with the reason
};

DataDirectory find_data_directory(const std::string& file_name, const std::string& executable_directory,
                                  const std::string& installed_relative);
// The data file's place for this executable (SDL's base path). Where the executable's
// own place cannot be worked out, the places near it are named as such, with the reason.
DataDirectory find_data_file(const std::string& installed_relative);
// What a search that found nothing has to say, a sentence a line, for standard error and
// for the screen alike: the places without the file, and those that could not be looked
// in, with the reason. Names longer than `longest` lose their middle.
std::vector<std::string> search_report(const DataDirectory& place, std::size_t longest = std::string::npos);

}  // namespace sdl_host
