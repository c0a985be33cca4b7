// The page's program: the intro and then the game on one machine, as DOS ran them one
// after the other, so that the intro's closing screen stays up while the game starts.
// The page has put the data file at the root of the file system before it starts this.
#include <exception>
#include <iostream>

#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "pc/host_contract.h"

int main() {
    int code = 0;
    try {
        pc::power_on({.start_tick_count = pc::ticks_at_local_time(), .drive_directory = "/"});
        web_host::WebHost host;
        for (const pc::ProgramImage* program : {&intro::intro_program(), &game::game_program()}) {
            code = pc::run_program(*program);
            if (code != 0) break;
        }
        host.show_last_frame();
    } catch (const std::exception& error) {
        std::cerr << "Sunny Jet: " << error.what() << "\n";
        code = 1;
    }
    programs_ended(code);
    return code;
}
