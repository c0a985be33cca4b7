#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

// The one argument of a tool that writes files for a person to look at or listen to:
// the directory, made where it is missing. Empty, with the usage or the reason said on
// standard error, where there is no such argument or the directory cannot be made.
namespace test_support {

inline std::string output_directory(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "%s: cannot make %s: %s\n", argv[0], argv[1], error.message().c_str());
        return {};
    }
    return argv[1];
}

}  // namespace test_support
