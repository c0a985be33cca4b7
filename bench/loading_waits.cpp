// The waits while the game loads, in virtual time (what a player waits in the window)
// and in the real time the headless machine takes for them:
// - from the last ENTER on the entry form to the first frame of flight;
// - from Y at the play-again menu to the first frame of the next game;
// - the airport picture streamed from the file onto the screen.
//
//   loading_waits [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/game_program.h"
#include "host/headless/headless_host.h"
#include "pc/clock.h"
#include "pc/program.h"
#include "resources/block_table.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every picture of a game is loaded once the table holds its 801 blocks.
constexpr int16_t blocks_of_a_game = 801;
constexpr int16_t airport_scene_resource = 39;

struct Wait {
    double virtual_ms = 0;
    double real_ms = 0;
};

// Times, at every keyboard poll, the wait from the last key read at the form or the menu
// to the first poll of a game whose pictures are all loaded.
class WaitClock : public headless::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    Wait after_form, after_menu;

    void console_input() override {
        HeadlessHost::console_input();
        const bool form = game_test::form_on_screen(), menu = !form && game_test::menu_on_screen();
        if (pc::keys_waiting() > 0 && (form || menu)) {
            key_read_ = {pc::virtual_now(), Clock::now()};
            waiting_for_ = form ? &after_form : &after_menu;
        } else if (waiting_for_ != nullptr && !form && !menu && game::block_count == blocks_of_a_game) {
            waiting_for_->virtual_ms = double(pc::virtual_now() - key_read_.first) / 1e6;
            waiting_for_->real_ms = std::chrono::duration<double, std::milli>(Clock::now() - key_read_.second).count();
            waiting_for_ = nullptr;
        }
    }

private:
    std::pair<pc::Nanoseconds, Clock::time_point> key_read_;
    Wait* waiting_for_ = nullptr;
};

// A level 3 game flown through the scenery until the fuel is gone, Y, and again.
void play_twice(Wait& after_form, Wait& after_menu) {
    WaitClock host({.start_tick_count = 4321, .drive_directory = DATA_DIRECTORY});
    game_test::Autopilot pilot(host);
    pilot.form_answers = {{"L", "E", "V", "E", "L", "ENTER", "3", "ENTER", "N", "ENTER"}};
    pilot.menu_answers = {"Y", "N"};
    pilot.cruise_y = 56;
    host.keep_records(false);
    host.stop_after(3'600'000'000'000ull);
    pc::run_program(game::game_program());
    after_form = host.after_form;
    after_menu = host.after_menu;
}

Wait airport_picture() {
    headless::HeadlessHost host({.drive_directory = DATA_DIRECTORY});
    game::program_globals().reset_all();
    const pc::FarPtr name = pc::reserve_static_area(16);
    std::strcpy(reinterpret_cast<char*>(pc::host_ptr(name)), "KPX_AIRD.DB");
    game::open_resources(name);
    const pc::FarPtr row_buffer = pc::reserve_static_area(80);
    const pc::Nanoseconds start = pc::virtual_now();
    const Clock::time_point real_start = Clock::now();
    game::load_picture_to_screen(0, airport_scene_resource, row_buffer);
    return {double(pc::virtual_now() - start) / 1e6, std::chrono::duration<double, std::milli>(Clock::now() - real_start).count()};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run) {
        Wait form, menu;
        play_twice(form, menu);
        const Wait airport = airport_picture();
        std::printf("run %d: form's last ENTER to flight %.1f ms virtual, %.2f ms real; "
                    "Y to flight %.1f ms virtual, %.2f ms real; airport picture %.1f ms virtual, %.3f ms real\n",
                    run + 1, form.virtual_ms, form.real_ms, menu.virtual_ms, menu.real_ms, airport.virtual_ms, airport.real_ms);
    }
    return 0;
}
