#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

// The programs' folders reach the machine only through pc/'s public headers: no host,
// no console or file library, no clock, no process exit of their own.
namespace {

namespace fs = std::filesystem;

const std::set<std::string> allowed_pc_headers{
    "pc/cga_character_rom.h", "pc/clock.h", "pc/far_heap.h",           "pc/far_pointer.h", "pc/memory.h",
    "pc/port_numbers.h",      "pc/ports.h", "pc/software_interrupt.h", "pc/program.h",
};

const std::set<std::string> allowed_standard_headers{
    "algorithm", "array", "cctype", "cstddef", "cstdint", "cstring", "iterator", "limits", "span",
    "string_view", "type_traits", "utility",
};

const std::set<std::string> program_folders{"game", "intro", "graphics", "resources", "system"};

// Names that would reach past the machine even without an include of their own.
const std::regex forbidden_calls(
    R"(\b(printf|fprintf|puts|fopen|fread|fwrite|std::cout|std::cerr|std::exit|exit|abort|getenv|system|SDL_\w+|std::chrono|std::thread|sleep|usleep)\s*\()");

struct Finding {
    std::string file;
    std::string line;
};

std::vector<Finding> scan_program_folders() {
    std::vector<Finding> findings;
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    for (const std::string& folder : program_folders) {
        const fs::path root = fs::path(SOURCE_ROOT) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (std::regex_search(line, match, include)) {
                    const std::string header = match[2];
                    const bool ok = match[1] == "<"
                                        ? allowed_standard_headers.count(header) != 0
                                        : (header.rfind("pc/", 0) == 0 ? allowed_pc_headers.count(header) != 0
                                                                       : program_folders.count(header.substr(0, header.find('/'))) != 0);
                    if (!ok) findings.push_back({entry.path().string(), line});
                } else if (std::regex_search(line, forbidden_calls)) {
                    findings.push_back({entry.path().string(), line});
                }
            }
        }
    }
    return findings;
}

TEST(Boundary, ProgramFoldersUseNothingButTheMachine) {
    for (const Finding& finding : scan_program_folders()) {
        ADD_FAILURE() << finding.file << ": " << finding.line;
    }
}

// Hosts and benchmarks see the machine only through the host contract.
TEST(Boundary, HostsUseOnlyTheHostContract) {
    const std::regex include(R"re(^\s*#\s*include\s*"(pc/[^"]+)")re");
    for (const std::string folder : {"host", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(SOURCE_ROOT) / folder)) {
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (std::regex_search(line, match, include) && match[1] != "pc/host_contract.h") {
                    ADD_FAILURE() << entry.path().string() << ": " << line << " (use pc/host_contract.h)";
                }
            }
        }
    }
}

}  // namespace
