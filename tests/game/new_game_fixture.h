#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/award_points.h"
#include "game/game_main.h"
#include "game/game_state.h"
#include "game/new_game_setup.h"
#include "graphics/screen_copies.h"
#include "host/headless/headless_host.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"

// A game set up as the program sets it up, for tests that call the game's routines
// one at a time: the data file open, every picture loaded, the game screen shown.
namespace game_test {

class NewGame : public ::testing::Test {
protected:
    NewGame() : host(game_config()), pilot(host) {
        host.stop_after(600'000'000'000);
        game::program_globals().reset_all();
        game::open_resources(game::data_file_name);
        game::new_game_setup();
        full_gauge = gauge_columns();
    }

    // The plane in flight at (x, y) at a level (0, 1 or 2), nothing about it, the probe
    // over open sky.
    static void fly_at(int16_t level_index, int16_t x, int16_t y) {
        game::GameState& g = game::game_state;
        g.level_index = level_index;
        g.fuel_period = int16_t(315 - 105 * level_index);
        g.plane_x = x;
        g.plane_y = y;
        g.prev_y = y;
        g.plane_probe = 0;
        g.rising_slot.state = game::slot_free;
        g.falling_slot.state = game::slot_free;
    }

    // Uses or gives back gauge steps until n are used.
    static void set_fuel_used(int16_t n) {
        game::GameState& g = game::game_state;
        game::gauge_colour = 0xFFFF;
        while (g.fuel_used < n) game::toggle_gauge_step(g.fuel_used++);
        while (g.fuel_used > n) game::toggle_gauge_step(--g.fuel_used);
    }

    std::array<bool, game::fuel_steps> gauge_used() const { return used_steps(full_gauge, gauge_columns()); }

    headless::HeadlessHost host;
    Autopilot pilot;
    GaugeColumns full_gauge{};
};

}  // namespace game_test
