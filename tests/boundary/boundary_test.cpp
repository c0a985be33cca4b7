#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The folders in their order, and what each may include: the programs' folders reach
// the machine only through pc/'s program headers, with no host, console or file library,
// clock or process exit of their own; hosts reach it only through the host contract,
// benchmarks also through the header of machine readings.
namespace {

namespace fs = std::filesystem;

// What a folder may include besides its own headers, lowest folder first; each lists
// only folders above it in this table, and the headers of pc/ it may use. `instead`
// says what to do about an include that breaks the order. tests/ and data/ (tools) may
// use anything.
struct Layer {
    std::string folder;
    std::set<std::string> machine_headers;
    std::vector<std::string> may_include;
    std::string instead;
};

// The machine as the programs see it, as a host sees it, and as a benchmark reads it.
const std::set<std::string> program_headers{
    "pc/cga_character_rom.h", "pc/clock.h", "pc/far_heap.h",           "pc/far_pointer.h", "pc/memory.h",
    "pc/port_numbers.h",      "pc/ports.h", "pc/software_interrupt.h", "pc/program.h",
    "pc/waiting_for.h",       "pc/waiting_point.h",
};
const std::set<std::string> host_headers{"pc/host_contract.h"};
const std::set<std::string> bench_headers{"pc/host_contract.h", "pc/machine_readings.h"};

const std::string below_the_programs =
    "move the routine up into the folder that uses it, or pass it down as an argument; a step "
    "of the programs' way out registers with system/shutdown.h";

const std::vector<Layer> layers{
    {"pc", {}, {}, "the machine knows nothing above it: a host hands it what it needs through pc/host_contract.h"},
    {"system", program_headers, {"pc"}, "system/ is the lowest shared folder: " + below_the_programs},
    {"graphics", program_headers, {"pc", "system"}, "graphics/ sits below resources/ and the programs: " + below_the_programs},
    {"resources", program_headers, {"pc", "system", "graphics"}, "resources/ sits below the programs: " + below_the_programs},
    {"game", program_headers, {"pc", "system", "graphics", "resources"},
     "a program never includes the other: share the routine through system/, graphics/ or resources/"},
    {"intro", program_headers, {"pc", "system", "graphics", "resources"},
     "a program never includes the other: share the routine through system/, graphics/ or resources/"},
    {"host/speaker", host_headers, {"pc"}, "the speaker renderer serves every host and uses none"},
    {"host/shared", host_headers, {"pc", "host/speaker"}, "what the hosts share serves every host and uses none but the speaker renderer"},
    {"host/images", host_headers, {}, "the PNG writer and the icon serve every host and use none"},
    {"host/headless", host_headers, {"pc", "host/shared", "host/speaker", "host/images"},
     "a host uses the programs only through pc/host_contract.h, and another host's routines only through host/shared"},
    {"host/sdl", host_headers, {"pc", "host/speaker", "host/shared", "host/images"},
     "a host uses the programs only through pc/host_contract.h, and another host's routines only through host/shared"},
    {"host/web", host_headers, {"pc", "host/speaker", "host/shared"},
     "a host uses the programs only through pc/host_contract.h, and another host's routines only through host/shared"},
    // The benchmarks steer the game by its state, as the tests' autopilot does.
    {"bench", bench_headers, {"pc", "game", "resources", "host/speaker", "host/shared", "host/headless", "host/sdl", "tests"},
     "a benchmark drives a host or the programs as the tests do"},
};

const std::set<std::string> program_folders{"game", "intro", "graphics", "resources", "system"};

const std::set<std::string> allowed_standard_headers{
    "algorithm", "array", "cctype", "cstddef", "cstdint", "cstring", "iterator", "limits", "span",
    "string_view", "type_traits", "utility",
};

// Names that would reach past the machine even without an include of their own.
const std::regex forbidden_calls(
    R"(\b(printf|fprintf|puts|fopen|fread|fwrite|std::cout|std::cerr|std::exit|exit|abort|getenv|system|SDL_\w+|std::chrono|std::thread|sleep|usleep)\s*\()");

const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");

// The folder a path inside the repository belongs to: its first part, or two for host/.
std::string folder_of(const std::string& path) {
    const size_t first = path.find('/');
    if (first == std::string::npos) return "";
    if (path.compare(0, first, "host") != 0) return path.substr(0, first);
    const size_t second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(0, second);
}

std::string joined(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders) text += (text.empty() ? "" : ", ") + folder + "/";
    return text.empty() ? "nothing" : text;
}

// What is wrong with one quoted include of a file in `layer`, or nothing.
std::string include_fault(const Layer& layer, const std::string& header) {
    const std::string target = folder_of(header);
    if (target == layer.folder) return "";
    if (target == "pc") {
        if (layer.machine_headers.count(header) != 0) return "";
        std::string names;
        for (const std::string& name : layer.machine_headers) names += (names.empty() ? "" : ", ") + name;
        return layer.folder + "/ reaches the machine only through " + names +
               (layer.machine_headers == host_headers ? " (pc/machine_readings.h is for tests and benchmarks)" : "");
    }
    const auto& allowed = layer.may_include;
    if (std::find(allowed.begin(), allowed.end(), target) != allowed.end()) return "";
    return layer.folder + "/ may include " + joined(allowed) + ", not " + target + "/: " + layer.instead;
}

struct Finding {
    std::string file;
    std::string line;
    std::string fault;
};

// Calls `on_line(file, line)` for each line of each .cpp and .h file under `folder`.
template <typename OnLine>
void for_each_source_line(const fs::path& folder, OnLine on_line) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) on_line(entry.path(), line);
    }
}

// Every include under `root` that breaks the table.
std::vector<Finding> order_findings(const fs::path& root) {
    std::vector<Finding> findings;
    for (const Layer& layer : layers) {
        const fs::path folder = root / layer.folder;
        if (!fs::exists(folder)) continue;
        for_each_source_line(folder, [&](const fs::path& file, const std::string& line) {
            std::smatch match;
            if (!std::regex_search(line, match, include_line) || match[1] != "\"") return;
            const std::string fault = include_fault(layer, match[2]);
            if (!fault.empty()) findings.push_back({fs::relative(file, root).string(), line, fault});
        });
    }
    return findings;
}

TEST(Boundary, EachFolderIncludesOnlyTheFoldersBelowIt) {
    for (const Finding& finding : order_findings(SOURCE_ROOT)) {
        ADD_FAILURE() << finding.file << ": " << finding.line << "\n  " << finding.fault;
    }
}

TEST(Boundary, TheTableRunsOneWay) {
    for (size_t i = 0; i < layers.size(); ++i) {
        for (const std::string& below : layers[i].may_include) {
            const bool earlier = std::any_of(layers.begin(), layers.begin() + long(i),
                                             [&](const Layer& layer) { return layer.folder == below; });
            EXPECT_TRUE(earlier || below == "tests") << layers[i].folder << " may include " << below
                                                     << ", which is not below it in the table";
        }
    }
}

// A small tree with one include of each kind that breaks the order.
TEST(Boundary, TheCheckNamesEachIncludeThatBreaksTheOrder) {
    const fs::path root = fs::path(testing::TempDir()) / "boundary_tree";
    fs::remove_all(root);
    const auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("system/shutdown.cpp", "#include \"system/speaker.h\"\n#include \"graphics/video_setup.h\"\n");
    write("game/quit.cpp", "#include \"resources/block_table.h\"\n#include \"intro/intro_main.h\"\n");
    write("graphics/text.cpp", "#include \"pc/machine.h\"\n#include \"pc/memory.h\"\n");
    write("host/sdl/monitor.cpp", "#include \"pc/clock.h\"\n#include \"host/speaker/speaker_sound.h\"\n");
    write("host/speaker/speaker_sound.cpp", "#include \"host/sdl/sdl_host.h\"\n");
    write("host/web/canvas_monitor.cpp", "#include \"host/shared/picture_layout.h\"\n#include \"host/sdl/monitor.h\"\n");
    write("host/headless/headless_host.cpp", "#include \"pc/host_contract.h\"\n#include \"pc/machine_readings.h\"\n");
    write("bench/level3_game.cpp", "#include \"pc/machine_readings.h\"\n#include \"pc/machine.h\"\n");
    std::vector<std::string> found;
    for (const Finding& finding : order_findings(root)) found.push_back(finding.file + ": " + finding.line);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "bench/level3_game.cpp: #include \"pc/machine.h\"",
                         "game/quit.cpp: #include \"intro/intro_main.h\"",
                         "graphics/text.cpp: #include \"pc/machine.h\"",
                         "host/headless/headless_host.cpp: #include \"pc/machine_readings.h\"",
                         "host/sdl/monitor.cpp: #include \"pc/clock.h\"",
                         "host/speaker/speaker_sound.cpp: #include \"host/sdl/sdl_host.h\"",
                         "host/web/canvas_monitor.cpp: #include \"host/sdl/monitor.h\"",
                         "system/shutdown.cpp: #include \"graphics/video_setup.h\"",
                     }));
    fs::remove_all(root);
}

TEST(Boundary, ProgramFoldersUseNothingButTheMachine) {
    for (const std::string& folder : program_folders) {
        for_each_source_line(fs::path(SOURCE_ROOT) / folder, [](const fs::path& file, const std::string& line) {
            std::smatch match;
            const bool unknown_standard_header = std::regex_search(line, match, include_line) && match[1] == "<" &&
                                                 allowed_standard_headers.count(match[2]) == 0;
            if (unknown_standard_header || (match.empty() && std::regex_search(line, forbidden_calls))) {
                ADD_FAILURE() << file.string() << ": " << line;
            }
        });
    }
}

}  // namespace
