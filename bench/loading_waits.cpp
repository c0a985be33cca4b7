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

#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "resources/block_table.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"
#include "tests/support/data_directory.h"
#include "tests/support/data_file_reader.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every picture of a game is loaded once the table holds its 801 blocks.
constexpr int16_t blocks_of_a_game = 801;
constexpr int airport_scene_resource = 39;
// While the airport picture comes, the screen is looked at this often.
constexpr pc::Nanoseconds look_interval = 500'000;

struct Wait {
    double virtual_ms = 0;
    double real_ms = 0;
};

struct Moment {
    pc::Nanoseconds virtual_time = 0;
    Clock::time_point real_time;
    static Moment now() { return {pc::virtual_now(), Clock::now()}; }
    Wait until(const Moment& end) const {
        return {double(end.virtual_time - virtual_time) / 1e6,
                std::chrono::duration<double, std::milli>(end.real_time - real_time).count()};
    }
};

// Whether scan lines first to end - 1 of the screen show those of the picture.
bool screen_shows(const data_test::Image& picture, int first, int end) {
    const auto video = pc::video_memory();
    for (int y = first; y < end; ++y) {
        if (std::memcmp(&video[size_t((y / 2) * 80 + (y % 2) * 0x2000)], &picture.pixels[size_t(y * 80)], 80) != 0) return false;
    }
    return true;
}

// Times, at every keyboard poll, the wait from the last key read at the form or the menu
// to the first poll of a game whose pictures are all loaded; then, looking at the screen
// every half millisecond, the first airport picture from its top rows to its bottom rows.
class WaitClock : public headless::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;
    Wait after_form, after_menu, airport;

    void console_input() override {
        HeadlessHost::console_input();
        const bool form = game_test::form_on_screen(), menu = !form && game_test::menu_on_screen();
        if (pc::keys_waiting() > 0 && (form || menu)) {
            key_read_ = Moment::now();
            waiting_for_ = form ? &after_form : &after_menu;
        } else if (waiting_for_ != nullptr && !form && !menu && game::block_count == blocks_of_a_game) {
            *waiting_for_ = key_read_.until(Moment::now());
            if (waiting_for_ == &after_form) watching_airport_ = true;
            waiting_for_ = nullptr;
        }
    }

    pc::Nanoseconds sync(pc::Nanoseconds now) override {
        const pc::Nanoseconds next = HeadlessHost::sync(now);
        if (!watching_airport_) return next;
        if (!screen_shows(airport_scene_, 0, 10)) {
            before_top_ = Moment::now();
        } else if (screen_shows(airport_scene_, 190, 200)) {
            airport = before_top_.until(Moment::now());
            watching_airport_ = false;
        }
        return std::min(next, now + look_interval);
    }

private:
    const data_test::Image airport_scene_ = data_test::data_file().image(airport_scene_resource);
    Moment key_read_, before_top_;
    Wait* waiting_for_ = nullptr;
    bool watching_airport_ = false;
};

struct Waits {
    Wait after_form, after_menu, airport;
};

// A level 3 game flown through the scenery until the fuel is gone, Y, and again.
Waits play_twice() {
    WaitClock host({.start_tick_count = 4321, .drive_directory = test_support::data_directory()});
    game_test::Autopilot pilot(host);
    pilot.form_answers = {{"L", "E", "V", "E", "L", "ENTER", "3", "ENTER", "N", "ENTER"}};
    pilot.menu_answers = {"Y", "N"};
    pilot.cruise_y = 56;
    host.keep_records(false);
    host.stop_after(3'600'000'000'000ull);
    pc::run_program(game::game_program());
    return {host.after_form, host.after_menu, host.airport};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    for (int run = 0; run < runs; ++run) {
        const Waits w = play_twice();
        std::printf("run %d: form's last ENTER to flight %.1f ms virtual, %.2f ms real; "
                    "Y to flight %.1f ms virtual, %.2f ms real; airport picture %.1f ms virtual, %.3f ms real\n",
                    run + 1, w.after_form.virtual_ms, w.after_form.real_ms, w.after_menu.virtual_ms, w.after_menu.real_ms,
                    w.airport.virtual_ms, w.airport.real_ms);
    }
    return 0;
}
