// The page's program: the intro and then the game on one machine, as DOS ran them one
// after the other, so that the intro's closing screen stays up while the game starts.
// When they end, for any reason, the page offers "Play again", which powers the machine
// on afresh and runs them again. The page has put the data file at the root of the file
// system before it starts this, and again before every new start. Started with
// "--replay FILE" it first plays that journal back instead ("--check" also hands the page
// the replay's check); with "--go-on FILE" it goes on where that running journal stopped.
#include <emscripten.h>

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/shared/journal.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "pc/host_contract.h"

namespace {

constexpr const char* drive = "/";

// The journal of the run that ended last, and the picture its end screen shows.
std::string last_journal;
pc::Frame last_picture;

// The journal in a file, where this page can replay it; nothing, its reason said, where not.
std::optional<host_shared::Journal> replayed_journal(const char* file, std::string_view programs) {
    host_shared::JournalReading reading = host_shared::read_journal_file(file, programs, drive);
    if (!reading.message.empty()) std::cerr << "Sunny Jet: " << reading.message << "\n";
    return std::move(reading.journal);
}

enum class Start { afresh, replay, go_on };

// One run of both programs on a freshly powered machine, a journal's replay, or going on
// from a journal; returns the exit code.
int play_programs(Start how, const char* file, bool check) {
    try {
        const auto programs = {&intro::intro_program(), &game::game_program()};
        std::optional<host_shared::Journal> journal;
        if (how != Start::afresh && !(journal = replayed_journal(file, host_shared::journal_start(programs, {}).programs))) return 1;
        const pc::MachineConfig config{.start_tick_count = journal ? journal->start.start_tick_count : pc::ticks_at_local_time(),
                                       .drive_directory = drive};
        pc::power_on(config);
        web_host::WebHost host;
        if (how == Start::go_on) {
            // Deliberate change: the run the tab was killed in goes on.
            host.go_on(std::move(*journal));
        } else if (how == Start::replay) {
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
        if (how != Start::replay && code == 0) page_clear_journal();
        if (check) page_replay_check(host.check_report().c_str());
        last_picture = host.show_last_picture();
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

// The end screen's picture drawn again, after the canvas changed size under it.
extern "C" EMSCRIPTEN_KEEPALIVE void page_redraw_last_picture() {
    if (web_host::running_host() == nullptr && !last_picture.pixels.empty()) web_host::draw_picture(last_picture);
}

// Deliberate change: the page never ends; after the programs it offers to play again.
int main(int argc, char** argv) {
    const std::string_view first = argc >= 3 ? argv[1] : "";
    const Start how = first == "--replay" ? Start::replay : first == "--go-on" ? Start::go_on : Start::afresh;
    const bool check = argc >= 4 && std::string_view(argv[3]) == "--check";
    programs_ended(play_programs(how, how == Start::afresh ? nullptr : argv[2], check));
    for (;;) programs_ended(play_programs(Start::afresh, nullptr, false));
}
