#pragma once
#include <filesystem>
#include <string>

// The directory that holds the data file the build made (SUNNY_JET_DATA_FILE, which the
// test_support library defines): the drive of a test's or a benchmark's machine.
namespace test_support {

inline std::string data_directory() { return std::filesystem::path(SUNNY_JET_DATA_FILE).parent_path().string(); }

}  // namespace test_support
