// The page's program: the intro and then the game on one machine, as DOS ran them one
// after the other, so that the intro's closing screen stays up while the game starts.
// When they end, for any reason, the page offers "Play again", which powers the machine
// on afresh and runs them again. The page has put the data file at the root of the file
// system before it starts this, and again before every new start. Started with
// "--replay FILE" it first plays that journal back instead ("--check" also hands the page
// the replay's check).
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/shared/journal.h"
#include "host/shared/kept_file.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "pc/host_contract.h"

namespace {

constexpr const char* drive = "/";

// The journal of the run that ended last.
std::string last_journal;

// The journal in a file, where this page can replay it; nothing, its reason said, where not.
std::optional<host_shared::Journal> replayed_journal(const char* file, std::string_view programs) {
    const std::optional<std::string> bytes = host_shared::read_kept_file(file, 256 << 20);
    if (!bytes) {
        std::cerr << "Sunny Jet: the kept flight cannot be read.\n";
        return std::nullopt;
    }
    host_shared::JournalReading reading = host_shared::read_journal(*bytes, host_shared::journal_reader(drive));
    if (!reading.message.empty()) std::cerr << "Sunny Jet: " << reading.message << "\n";
    if (reading.journal && reading.journal->start.programs != programs) {
        std::cerr << "Sunny Jet: this is a flight of \"" << reading.journal->start.programs << "\", which the page does not play.\n";
        return std::nullopt;
    }
    return std::move(reading.journal);
}

// One run of both programs on a freshly powered machine, or of a journal; returns the
// exit code.
int play_programs(const char* replay, bool check) {
    try {
        const auto programs = {&intro::intro_program(), &game::game_program()};
        std::optional<host_shared::Journal> journal;
        if (replay != nullptr && !(journal = replayed_journal(replay, host_shared::journal_start(programs, {}).programs))) return 1;
        const pc::MachineConfig config{.start_tick_count = journal ? journal->start.start_tick_count : pc::ticks_at_local_time(),
                                       .drive_directory = drive};
        pc::power_on(config);
        web_host::WebHost host;
        if (journal) {
            host.watch(std::move(*journal));
            if (check) host.keep_check();
        } else {
            host.start_journal(host_shared::journal_start(programs, config));
        }
        int code = 0;
        for (const pc::ProgramImage* program : programs) {
            code = pc::run_program(*program);
            if (code != 0 || host.stopped()) break;
        }
        host.end_journal();
        last_journal = host.journal();
        if (check) page_replay_check(host.check_report().c_str());
        host.show_last_frame();
        return code;
    } catch (const std::exception& error) {
        std::cerr << "Sunny Jet: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

// The journal of the run going on, or else of the one that ended last: its bytes and size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* page_journal(int* size) {
    const std::string& journal = web_host::running_host() != nullptr ? web_host::running_host()->journal() : last_journal;
    *size = int(journal.size());
    return journal.data();
}

// Deliberate change: the page never ends; after the programs it offers to play again.
int main(int argc, char** argv) {
    const bool replay = argc >= 3 && std::string_view(argv[1]) == "--replay";
    const bool check = argc >= 4 && std::string_view(argv[3]) == "--check";
    programs_ended(play_programs(replay ? argv[2] : nullptr, check));
    for (;;) programs_ended(play_programs(nullptr, false));
}
