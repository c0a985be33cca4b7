// Plays a short level 2 game on the headless host and saves the screen as PNG at the
// entry form, in flight, at the airport while a passenger walks, in a message box and
// at the play-again menu, so that a person can look at each; the flight also in each of
// the host's colour sets (flight_protanopia.png...).
//
//   game_frames DIRECTORY
#include <cstdio>
#include <functional>
#include <string>

#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "host/images/png_file.h"
#include "host/shared/coloured_frame.h"
#include "pc/clock.h"
#include "pc/host_contract.h"
#include "pc/program.h"
#include "tests/game/autopilot.h"
#include "tests/support/output_directory.h"

namespace {

constexpr pc::Nanoseconds millisecond = 1'000'000;

}  // namespace

int main(int argc, char** argv) {
    const std::string directory = test_support::output_directory(argc, argv);
    if (directory.empty()) return 2;
    std::string failed;
    const auto save = [&](const char* name) {
        const std::string path = directory + "/" + name + ".png";
        if (!headless::save_screen_png(path)) failed += " " + path;
    };

    const auto save_in_colour_sets = [&](const char* name) {
        pc::DisplayWatch watch;
        watch.changed();
        pc::Frame cga;
        watch.update(cga);
        host_shared::ColouredFrame frame(cga);
        for (const host_shared::ColourSet set : host_shared::colour_sets) {
            if (set == host_shared::ColourSet::cga) continue;
            frame.set_colours(set);
            const pc::Frame& picture = frame.picture();
            const std::string path = directory + "/" + name + "_" + host_shared::colour_set_name(set) + ".png";
            if (!host_images::write_png(path, picture.width, picture.height, picture.pixels)) failed += " " + path;
        }
    };

    headless::HeadlessHost host(game_test::game_config());
    game_test::Autopilot pilot(host);
    const game::GameState& g = game::game_state;
    const auto saving = [&](const char* name, std::function<bool()> when) {
        return [&save, name, when] {
            if (!when()) return false;
            save(name);
            return true;
        };
    };
    pilot.triggers = {
        {game_test::form_on_screen, {"s", "u", "n", "n", "y", "ENTER"}},
        // The name typed, the level field waiting.
        {saving("entry_form", [] { return true; }), {"2", "ENTER", "n", "ENTER"}},
        // Well into the first flight, among the scenery and the objects.
        {saving("flight",
                [&] {
                    if (pilot.flight_polls != 120) return false;
                    save_in_colour_sets("flight");
                    return true;
                }),
         {}},
        // The frame that touches down at the second stop: two seconds on, the first
        // passenger is walking off toward their place.
        {[&] {
             if (g.passenger != 0 || g.landing_armed != 1 || g.plane_y != 88 || g.scenery_column != 45) return false;
             host.at_time(pc::virtual_now() + 2000 * millisecond, [&] { save("airport_walk"); });
             return true;
         },
         {}},
        {saving("message_box", game_test::box_on_screen), {"ENTER"}},
        // Then low through the scenery, which at level 2 uses the fuel up before long.
        {[&] {
             pilot.cruise_y = 56;
             return true;
         },
         {}},
        {saving("menu", game_test::menu_on_screen), {}},
    };
    pilot.menu_answers = {"n"};
    host.stop_after(3600 * 1000 * millisecond);
    const int code = pc::run_program(game::game_program());
    if (!failed.empty() || code != 0) {
        std::fprintf(stderr, "exit code %d, not saved:%s\n", code, failed.c_str());
        return 1;
    }
    return 0;
}
