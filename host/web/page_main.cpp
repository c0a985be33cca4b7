// The page's program: the intro and then the game on one machine, as DOS ran them one
// after the other, so that the intro's closing screen stays up while the game starts.
// When they end, for any reason, the page offers "Play again", which powers the machine
// on afresh and runs them again. The page has put the data file at the root of the file
// system before it starts this, and again before every new start.
#include <exception>
#include <iostream>

#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "pc/host_contract.h"

namespace {

// One run of both programs on a freshly powered machine; returns the exit code.
int play_programs() {
    try {
        const pc::MachineConfig config{.start_tick_count = pc::ticks_at_local_time(), .drive_directory = "/"};
        pc::power_on(config);
        web_host::WebHost host;
        const auto programs = {&intro::intro_program(), &game::game_program()};
        host.start_journal(host_shared::journal_start(programs, config));
        int code = 0;
        for (const pc::ProgramImage* program : programs) {
            code = pc::run_program(*program);
            if (code != 0) break;
        }
        host.show_last_frame();
        return code;
    } catch (const std::exception& error) {
        std::cerr << "Sunny Jet: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

// Deliberate change: the page never ends; after the programs it offers to play again.
int main() {
    for (;;) programs_ended(play_programs());
}
