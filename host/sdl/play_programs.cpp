#include "host/sdl/play_programs.h"

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "host/sdl/audio_device.h"
#include "host/sdl/data_directory.h"
#include "host/sdl/sdl_host.h"
#include "host/shared/journal.h"
#include "host/shared/kept_file.h"
#include "pc/host_contract.h"

namespace sdl_host {

namespace {

// Names on the screen lose their middle past this length, so that the note under the
// programs' message fits the picture whatever the names.
constexpr std::size_t longest_name_shown = 90;

struct DataPlace {
    std::string directory;  // where DOS opens the data file
    std::string note;       // where it was looked for, for the screen; empty where it was found
};

// Where the data file is nowhere, the programs say so themselves; the host adds where it
// looked, on standard error and, should the program then refuse, under its message.
DataPlace data_directory(const char* installed) {
    const DataDirectory place = find_data_file(installed);
    if (place.found) return {*place.found, {}};
    for (const std::string& line : search_report(place)) std::cerr << "Sunny Jet: " << line << "\n";
    std::string note;
    for (const std::string& line : search_report(place, longest_name_shown)) note += line + "\n";
    return {".", note};
}

// SDL's drivers that show nothing: a window made with them is seen by nobody.
bool shows_nothing(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Deliberate change: SDL falls back to drivers that show nothing where there is no
// display (over SSH, on a console), and nobody would see the window. Those run only when
// asked for by name in SDL_VIDEODRIVER, as the tests do.
bool display_usable() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (!shows_nothing(driver)) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && SDL_strcasecmp(asked, driver) == 0;
}

void refuse_without_display() {
    std::cerr << "Sunny Jet needs a display for its window, and there is none here. Run it on the computer's "
                 "desktop, or over SSH with X forwarding (ssh -X).\n";
}

// A driver asked for by name is the one at fault, not the display.
void refuse_failed_video() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        std::cerr << "Sunny Jet: the video driver \"" << asked << "\" named in SDL_VIDEODRIVER does not start (SDL: "
                  << SDL_GetError() << ").\n";
        return;
    }
    refuse_without_display();
    std::cerr << "(SDL: " << SDL_GetError() << ")\n";
}

// The journal in a file, as this build replays it for these programs; nothing, its reason
// said, where it cannot.
std::optional<host_shared::Journal> replayed_journal(const std::filesystem::path& file, std::initializer_list<const pc::ProgramImage*> programs,
                                                     const std::string& directory) {
    host_shared::JournalReading reading = host_shared::read_journal_file(file, host_shared::journal_start(programs, {}).programs, directory);
    if (!reading.message.empty()) std::cerr << "Sunny Jet: " << file.string() << ": " << reading.message << "\n";
    return std::move(reading.journal);
}

// The journal a run left that was closed, killed or crashed, where there is one to go on
// from: whole or cut, of these programs and this data file, and some way into the run.
std::optional<host_shared::Journal> left_journal(const std::filesystem::path& file, std::initializer_list<const pc::ProgramImage*> programs,
                                                 const std::string& directory) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    host_shared::JournalReading reading = host_shared::read_journal_file(file, host_shared::journal_start(programs, {}).programs, directory);
    if (!reading.journal) {
        std::cerr << "Sunny Jet: the last run cannot go on: " << reading.message << "\n";
        return std::nullopt;
    }
    if (reading.journal->records.empty()) return std::nullopt;
    return std::move(reading.journal);
}

}  // namespace

int play_programs(std::initializer_list<const pc::ProgramImage*> programs, const char* installed_data_directory,
                  const std::function<void(SdlHost&)>& started, const std::filesystem::path& replay) {
    const DataPlace data = data_directory(installed_data_directory);
    const std::string& directory = data.directory;
    std::optional<host_shared::Journal> journal;
    if (!replay.empty() && !(journal = replayed_journal(replay, programs, directory))) return 1;
    ask_sound_server_buffer();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        refuse_failed_video();
        return 1;
    }
    if (!display_usable()) {
        refuse_without_display();
        SDL_Quit();
        return 1;
    }
    // SDL ends last, after the host and its window, however the run ends.
    const struct SdlEnd {
        ~SdlEnd() { SDL_Quit(); }
    } sdl_end;
    int code = 0;
    try {
        const pc::MachineConfig config{.start_tick_count = journal ? journal->start.start_tick_count : pc::ticks_at_local_time(),
                                       .drive_directory = directory};
        pc::power_on(config);
        SdlHost host;
        // Nothing plays after a rest until a parent's gesture, not even a run to go on.
        if (const SdlHost::RestAnswer rest = host.ask_after_rest(); rest != SdlHost::RestAnswer::play) {
            return rest == SdlHost::RestAnswer::stop ? 0 : pc::stopped_by_host_exit_code;
        }
        const char* check = SDL_getenv("SUNNY_JET_REPLAY_CHECK");
        const auto running = host_shared::running_journal_file(host_shared::journal_start(programs, {}).programs);
        if (journal) {
            host.watch(std::move(*journal));
            if (check != nullptr) host.keep_check();
        } else if (std::optional<host_shared::Journal> left = running ? left_journal(*running, programs, directory) : std::nullopt;
                   left && host.ask_to_go_on()) {
            // Deliberate change: the run the window was closed or killed in goes on.
            pc::power_on({.start_tick_count = left->start.start_tick_count, .drive_directory = directory});
            host.go_on(std::move(*left));
            host.keep_journal_in(*running);
        } else if (host.window_open()) {
            host.start_journal(host_shared::journal_start(programs, config));
            host.keep_journal_in(running.value_or(""));
            if (running) host_shared::remove_kept_file(*running);
        }
        if (started) started(host);
        for (const pc::ProgramImage* program : programs) {
            if (!host.window_open()) break;
            code = pc::run_program(*program);
            if (code != 0 || !host.window_open() || host.stopped()) break;
        }
        if (!host.window_open()) code = pc::stopped_by_host_exit_code;
        host.end_journal();
        if (check != nullptr && !replay.empty()) host_shared::write_kept_file(check, host.check_report());
        // A normal end clears the running journal; a closed window keeps it to go on.
        if (replay.empty() && running && code == 0) host_shared::remove_kept_file(*running);
        if (replay.empty() && code == pc::stopped_by_host_exit_code) host.keep_journal_now();
        // Deliberate change: a program that ends with a fault (its message on the screen)
        // leaves the window up until the player has seen it, where a window can be seen.
        if (code != 0 && host.window_open() && !shows_nothing(SDL_GetCurrentVideoDriver())) host.hold_last_screen(data.note);
    } catch (const std::exception& error) {
        std::cerr << "Sunny Jet: " << error.what() << "\n";
        code = 1;
    }
    return code;
}

}  // namespace sdl_host
