#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "game/award_points.h"
#include "game/flight_loop.h"
#include "game/game_state.h"
#include "game/world_frame_step.h"
#include "graphics/image_record.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "tests/game/new_game_fixture.h"

namespace {

using game::game_state;
using game_test::NewGame;

using FlightRules = NewGame;

TEST_F(FlightRules, AnObjectIsCaughtInsideTheBoxAroundThePlane) {
    struct Case {
        int16_t dx, dy;  // the object's corner from the plane's
        bool caught;
    };
    const Case cases[] = {
        {-2, -16, true}, {9, 16, true},   {4, 0, true},    {-3, 0, false},
        {10, 0, false},  {0, -17, false}, {0, 17, false},  {10, 17, false},
    };
    struct Slot {
        const char* name;
        game::ObjectSlot game::GameState::*slot;
        int16_t kind;
        uint16_t points;
    };
    const Slot slots[] = {
        {"rising kind 0", &game::GameState::rising_slot, 0, 50},
        {"rising kind 1", &game::GameState::rising_slot, 1, 50},
        {"falling kind 0", &game::GameState::falling_slot, 0, 50},
        {"falling kind 1", &game::GameState::falling_slot, 1, 50},
    };
    for (const Slot& s : slots) {
        for (const Case& c : cases) {
            fly_at(0, 30, 40);
            game_state.score = 0;
            game::ObjectSlot& object = game_state.*s.slot;
            object = {s.kind, 0, game::slot_shown, int16_t(30 + c.dx), int16_t(40 + c.dy), 1, 1};
            EXPECT_EQ(game::flight_rules(), 0);
            const std::string where = std::string(s.name) + " at " + std::to_string(c.dx) + ", " + std::to_string(c.dy);
            EXPECT_EQ(object.state, c.caught ? game::slot_caught : game::slot_shown) << where;
            EXPECT_EQ(game_state.score, c.caught ? s.points : 0) << where;
        }
    }
}

TEST_F(FlightRules, LightningStrikesByColumnAboveRow64AndCostsFiftyPointsAndAFuelStep) {
    struct Case {
        int16_t dx;       // the bolt's column from the plane's
        int16_t plane_y;  // the bolt's own row is never tested
        uint16_t score;
        bool strikes;
        uint16_t score_after;
    };
    const Case cases[] = {
        {-2, 56, 100, true, 50}, {9, 0, 100, true, 50},    {0, 56, 30, true, 0},    {0, 63, 100, true, 50},
        {-3, 0, 100, false, 100}, {10, 0, 100, false, 100}, {0, 64, 100, false, 100}, {-3, 63, 100, false, 100},
        {10, 63, 100, false, 100}, {-2, 64, 100, false, 100}, {9, 64, 100, false, 100},
    };
    for (const Case& c : cases) {
        fly_at(2, 30, c.plane_y);
        game_state.score = c.score;
        game_state.fuel_used = 0;
        game_state.fuel_ticks = 0;
        game_state.falling_slot = {game::lightning_kind, 0, game::slot_shown, int16_t(30 + c.dx), 0, 3, 0};
        game::flight_rules();
        const std::string where = std::to_string(c.dx) + " at row " + std::to_string(c.plane_y);
        EXPECT_EQ(game_state.falling_slot.state, c.strikes ? game::slot_caught : game::slot_shown) << where;
        EXPECT_EQ(game_state.score, c.score_after) << where;
        // The strike makes this very frame use a fuel step.
        EXPECT_EQ(game_state.fuel_used, c.strikes ? 1 : 0) << where;
        EXPECT_EQ(game_state.fuel_ticks, c.strikes ? 0 : 1) << where;
    }
}

TEST_F(FlightRules, TheAntennaScoresAndClearsTheProbeSoItCostsNoFuel) {
    struct Case {
        int16_t probe;
        uint16_t score;
        int16_t fuel_used;
    };
    const Case cases[] = {{228, 200, 0}, {27, 200, 0}, {0x55, 0, 1}, {0, 0, 0}};
    for (const Case& c : cases) {
        fly_at(1, 30, 40);
        game_state.score = 0;
        game_state.fuel_used = 0;
        game_state.fuel_ticks = 0;
        game_state.plane_probe = c.probe;
        game::flight_rules();
        EXPECT_EQ(game_state.score, c.score) << c.probe;
        EXPECT_EQ(game_state.fuel_used, c.fuel_used) << c.probe;
        EXPECT_EQ(game_state.plane_probe, c.score != 0 ? 0 : c.probe) << c.probe;
    }
}

TEST_F(FlightRules, SceneryCostsAFuelStepUnlessThePlaneClimbedOrIsAtRowZero) {
    struct Case {
        int16_t level_index, prev_y, plane_y, probe;
        bool costs;
    };
    const Case cases[] = {
        {1, 40, 40, 0x55, true},  {1, 40, 48, 0x55, true},  {2, 80, 88, 0xAA, true}, {1, 40, 32, 0x55, false},
        {1, 0, 0, 0x55, false},   {1, 8, 0, 0x55, false},   {1, 40, 40, 0, false},   {0, 40, 40, 0x55, false},
    };
    for (const Case& c : cases) {
        fly_at(c.level_index, 30, c.plane_y);
        game_state.prev_y = c.prev_y;
        game_state.plane_probe = c.probe;
        game_state.fuel_used = 0;
        game_state.fuel_ticks = 0;
        // Touching down far from the airport would bump the plane; keep the rule alone.
        game_state.scenery_column = 140;
        game::flight_rules();
        EXPECT_EQ(game_state.fuel_used, c.costs ? 1 : 0)
            << "level " << c.level_index + 1 << " from row " << c.prev_y << " to " << c.plane_y;
        EXPECT_EQ(game_state.prev_y, c.plane_y);
    }
}

TEST_F(FlightRules, FuelStepsComeEvery315210Or105FramesByLevelAndEmptyTheGaugeFromTheRight) {
    struct Case {
        int16_t level_index, fuel_period;
        bool uses_fuel;
    };
    const Case cases[] = {{0, 315, false}, {1, 210, true}, {2, 105, true}};
    for (const Case& c : cases) {
        fly_at(c.level_index, 30, 40);
        game_state.fuel_period = c.fuel_period;
        set_fuel_used(0);
        game_state.fuel_ticks = 0;
        for (int step = 1; step <= 3; ++step) {
            for (int frame = 1; frame <= game_state.fuel_period; ++frame) {
                game::flight_rules();
                const int expected = c.uses_fuel ? step - (frame < game_state.fuel_period ? 1 : 0) : 0;
                ASSERT_EQ(game_state.fuel_used, expected) << "level " << c.level_index + 1 << " frame " << frame;
            }
            EXPECT_EQ(gauge_used(), game_test::first_steps_used(c.uses_fuel ? step : 0)) << c.level_index + 1;
        }
    }
}

TEST_F(FlightRules, TheLastFuelStepEndsTheGameWithOutOfFuel) {
    fly_at(2, 30, 40);
    game_state.fuel_used = game::fuel_steps - 1;
    game_state.fuel_ticks = int16_t(game_state.fuel_period - 1);
    EXPECT_EQ(game::flight_rules(), 1);
    EXPECT_EQ(game_state.fuel_used, game::fuel_steps);
    ASSERT_EQ(pilot.boxes.size(), 1u);
    EXPECT_EQ(pilot.boxes[0].line1, "Out of fuel!");
    EXPECT_EQ(pilot.boxes[0].line2, "Game over.");
}

TEST_F(FlightRules, TouchingDownPastTheAirportBumpsThePlaneAndWarnsOnlyAtLevelsTwoAndThree) {
    struct Case {
        int16_t level_index, scenery_column, plane_y;
        bool bumped, warned;
    };
    // Only on the ground row: a plane one row above it flies on.
    const Case cases[] = {{0, 150, 88, true, false},  {1, 150, 88, true, true},   {2, 700, 88, true, true},
                          {1, 149, 88, false, false}, {1, 130, 88, false, false}, {1, 45, 88, false, false},
                          {1, 150, 87, false, false}, {1, 150, 80, false, false}};
    for (const Case& c : cases) {
        fly_at(c.level_index, 30, c.plane_y);
        game_state.scenery_column = c.scenery_column;
        pilot.clear_boxes();
        EXPECT_EQ(game::flight_rules(), 0);
        EXPECT_EQ(game_state.plane_y, c.bumped ? 80 : c.plane_y) << c.scenery_column << " at row " << c.plane_y;
        ASSERT_EQ(pilot.boxes.size(), c.warned ? 1u : 0u) << "level " << c.level_index + 1;
        if (c.warned) {
            EXPECT_EQ(pilot.boxes[0].line1, "Can't land here!");
            EXPECT_EQ(pilot.boxes[0].line2, "You lose fuel!");
        }
    }
}

// The airport's window is strips 46 to 129 once strip 0 has armed the landing, and only
// a plane on the ground row lands there.
TEST_F(FlightRules, TouchingDownStopsAtTheAirportOnlyInItsWindowOnceArmed) {
    struct Case {
        int16_t scenery_column, plane_y, landing_armed;
        bool stops;
    };
    const Case cases[] = {
        {46, 88, 1, true},   {129, 88, 1, true},  {80, 88, 1, true},   {45, 88, 1, false}, {130, 88, 1, false},
        {46, 88, 0, false},  {129, 88, 0, false}, {46, 87, 1, false},  {129, 80, 1, false},
    };
    for (const Case& c : cases) {
        fly_at(1, 30, c.plane_y);
        game_state.scenery_column = c.scenery_column;
        game_state.landing_armed = c.landing_armed;
        game_state.passenger = game::no_passenger;
        pilot.clear_boxes();
        EXPECT_EQ(game::flight_rules(), 0);
        const std::string where = "strip " + std::to_string(c.scenery_column) + " row " + std::to_string(c.plane_y) +
                                  (c.landing_armed ? " armed" : " not armed");
        EXPECT_EQ(game_state.passenger, c.stops ? 0 : game::no_passenger) << where;
        EXPECT_EQ(game_state.landing_armed, c.stops ? 0 : c.landing_armed) << where;
        EXPECT_EQ(game_state.plane_y, c.plane_y) << where;
    }
}

// A beep as heard: its divisor, how long it sounded and how long the speaker then
// stayed silent (until the next beep, or the end of the work).
struct Beep {
    uint16_t divisor;
    pc::Nanoseconds on, off;
};

std::vector<Beep> beeps_during(headless::HeadlessHost& host, const std::function<void()>& work) {
    const size_t first = host.speaker_changes().size();
    work();
    const pc::Nanoseconds end = pc::virtual_now();
    const std::vector<headless::SpeakerChange>& changes = host.speaker_changes();
    std::vector<Beep> beeps;
    bool sounding = false;
    pc::Nanoseconds since = 0;
    for (size_t i = first; i < changes.size(); ++i) {
        const bool now = changes[i].gate && changes[i].data;
        if (now && !sounding) {
            if (!beeps.empty()) beeps.back().off = changes[i].time - since;
            beeps.push_back({changes[i].divisor, 0, 0});
            since = changes[i].time;
        }
        if (!now && sounding) {
            beeps.back().on = changes[i].time - since;
            since = changes[i].time;
        }
        sounding = now;
    }
    if (!beeps.empty()) beeps.back().off = end - since;
    return beeps;
}

// Each kind of catch: its points, the fuel it gives back or costs, its beeps by pitch
// and by their on and off delays, and whether it clears the probe (so that the
// scenery under the plane costs no fuel in that frame).
TEST_F(FlightRules, EachCatchScoresRefuelsAndBeepsInItsOwnWay) {
    struct Expected {
        uint16_t divisor, on_passes, off_passes;
    };
    struct Case {
        const char* name;
        std::function<void()> place;
        uint16_t score;
        int16_t fuel_used;
        int16_t probe;
        std::vector<Expected> beeps;
    };
    game::GameState& g = game_state;
    const Case cases[] = {
        {"rising object", [&] { g.rising_slot = {1, 0, game::slot_shown, 32, 44, 1, 1}; }, 1050, 0, 0,
         {{8000, 5000, 500}, {9000, 5000, 500}, {10000, 5000, 500}, {11000, 5000, 500}, {12000, 5000, 500}}},
        {"falling object", [&] { g.falling_slot = {0, 0, game::slot_shown, 28, 30, 1, 1}; }, 1050, 4, 0,
         {{12000, 5000, 500}}},
        {"antenna", [&] { g.plane_probe = 228; }, 1200, 4, 0, {{4000, 5000, 5000}, {27000, 5000, 500}, {10000, 5000, 5000}}},
        // The bolt leaves the probe alone and makes this frame use a fuel step.
        {"lightning", [&] { g.falling_slot = {game::lightning_kind, 0, game::slot_shown, 33, 0, 3, 0}; }, 950, 6,
         0x55, {{2000, 5000, 500}, {12500, 5000, 1}}},
    };
    const pc::CostProfile& cost = pc::cost_profile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fly_at(2, 30, 40);
        g.score = 1000;
        set_fuel_used(5);
        g.fuel_ticks = 0;
        g.plane_probe = 0x55;
        c.place();
        const std::vector<Beep> beeps = beeps_during(host, [] { game::flight_rules(); });
        EXPECT_EQ(g.score, c.score);
        EXPECT_EQ(g.fuel_used, c.fuel_used);
        EXPECT_EQ(gauge_used(), game_test::first_steps_used(c.fuel_used));
        EXPECT_EQ(g.plane_probe, c.probe);
        ASSERT_EQ(beeps.size(), c.beeps.size());
        for (size_t i = 0; i < beeps.size(); ++i) {
            SCOPED_TRACE("beep " + std::to_string(i + 1));
            EXPECT_EQ(beeps[i].divisor, c.beeps[i].divisor);
            // Besides the delays: a few port accesses, the score and gauge drawn between
            // two beeps, and a tick now and then.
            const pc::Nanoseconds on = c.beeps[i].on_passes * cost.delay_loop_pass;
            const pc::Nanoseconds off = c.beeps[i].off_passes * cost.delay_loop_pass;
            EXPECT_GE(beeps[i].on, on);
            EXPECT_LE(beeps[i].on, on + 200'000);
            EXPECT_GE(beeps[i].off, off);
            EXPECT_LE(beeps[i].off, off + 1'500'000);
        }
    }
}

using FlightFrame = NewGame;

// The keypad's arrows with NumLock off, and the arrows with Shift, give the arrows' scan
// codes; the other extended keys steer nothing.
TEST_F(FlightFrame, ArrowsTheKeypadAndTheirCapitalLettersMoveThePlaneOneStepWithinItsLimits) {
    struct Case {
        int16_t x, y;
        const char* key;
        int16_t x_after, y_after;
    };
    const Case cases[] = {
        {30, 40, "UP", 30, 32},   {30, 0, "UP", 30, 0},     {30, 40, "H", 30, 32},    {30, 40, "h", 30, 40},
        {21, 40, "LEFT", 20, 40}, {20, 40, "K", 20, 40},    {39, 40, "RIGHT", 40, 40}, {40, 40, "M", 40, 40},
        {30, 64, "DOWN", 30, 72}, {30, 80, "P", 30, 88},    {30, 88, "DOWN", 30, 88}, {30, 40, "a", 30, 40},
        {30, 40, "KP8", 30, 32},  {30, 40, "KP4", 29, 40},  {30, 40, "KP6", 31, 40},  {30, 40, "KP2", 30, 48},
        {30, 40, "SHIFT+UP", 30, 32}, {30, 40, "SHIFT+RIGHT", 31, 40}, {30, 40, "HOME", 30, 40},
        {30, 40, "KP5", 30, 40},  {30, 40, "PGDN", 30, 40}, {30, 40, "F3", 30, 40},
    };
    for (const Case& c : cases) {
        fly_at(0, c.x, c.y);
        game_state.prev_x = c.x;
        game_state.landing_armed = 0;
        // Typed ahead: only the first key counts, the rest are dropped.
        for (int i = 0; i < 3; ++i) game_test::press(c.key);
        // An extended key arrives as 00h and then its scan code, one frame later.
        game::flight_frame();
        game::flight_frame();
        EXPECT_EQ(game_state.plane_x, c.x_after) << c.key << " from " << c.x << ", " << c.y;
        EXPECT_EQ(game_state.plane_y, c.y_after) << c.key << " from " << c.x << ", " << c.y;
        EXPECT_EQ(game_state.plane_frame, c.y_after >= 72 ? 1 : 0) << c.key;
        EXPECT_EQ(pc::keys_waiting(), 0u) << c.key;
    }
}

// The plane's low picture, with its wheels down, shows from row 72 to the ground.
TEST_F(FlightFrame, TheWheelsAreDownFromRow72) {
    for (const auto& [row, frame] : {std::pair{0, 0}, std::pair{64, 0}, std::pair{71, 0}, std::pair{72, 1},
                                     std::pair{73, 1}, std::pair{88, 1}}) {
        fly_at(0, 30, int16_t(row));
        game_state.prev_x = 30;
        game_state.landing_armed = 0;
        game::flight_frame();
        EXPECT_EQ(game_state.plane_frame, frame) << "row " << row;
    }
}

// The frame draws the plane where this frame's key has moved it: the poll and the
// move come before the world step.
TEST_F(FlightFrame, DrawsThePlaneWhereTheKeyOfThisFrameMovedIt) {
    for (const auto& [key, x, y] : {std::tuple{"H", 30, 32}, std::tuple{"M", 31, 40}, std::tuple{"a", 30, 40}}) {
        SCOPED_TRACE(key);
        fly_at(0, 30, 40);
        game_state.prev_x = 30;
        game_state.landing_armed = 0;
        game::world_frame_step();
        game_test::press(key);
        game::flight_frame();
        ASSERT_EQ(game_state.plane_x, x);
        ASSERT_EQ(game_state.plane_y, y);
        const size_t frame = size_t(game_state.plane_frame);
        const game::ImageRecord& plane = *game::image_at(game::plane_images[frame]);
        const uint8_t* image = game::pixels_of(game::plane_images[frame]);
        const uint8_t* mask = game::pixels_of(game::plane_masks[frame]);
        const uint8_t* field = game::pixels_of(game::playfield);
        for (int row = 0; row < plane.height; ++row) {
            for (int column = 0; column < plane.width; ++column) {
                const size_t i = size_t(row * plane.width + column);
                // Where the mask keeps nothing of the background, the plane alone shows.
                if (mask[i] != 0) continue;
                ASSERT_EQ(field[(y + row) * game::playfield_width + x + column], image[i]) << column << ", " << row;
            }
        }
    }
}

using AwardPoints = NewGame;

TEST_F(AwardPoints, KeepsTheScoreWithinZeroTo65535AndRefuelsOnlyForNonNegativeAmounts) {
    struct Case {
        uint16_t score;
        int16_t fuel_used, count, amount;
        uint16_t score_after;
        int16_t fuel_used_after;
    };
    const Case cases[] = {
        {30, 3, 1, -50, 0, 3},        {100, 3, 1, -50, 50, 3},     {0, 3, 5, 10, 50, 0},
        {0, 0, 1, 100, 100, 0},       {20, 2, 1, 0, 20, 1},        {32760, 0, 1, 50, 32810, 0},
        {65500, 0, 1, 200, 65535, 0}, {65535, 4, 5, 10, 65535, 0}, {40000, 0, 1, -50, 39950, 0},
    };
    for (const Case& c : cases) {
        game_state.score = c.score;
        set_fuel_used(c.fuel_used);
        game::award_points(c.count, c.amount);
        const std::string what = std::to_string(c.score) + " + " + std::to_string(c.count) + " x " + std::to_string(c.amount);
        EXPECT_EQ(game_state.score, c.score_after) << what;
        EXPECT_EQ(game_state.fuel_used, c.fuel_used_after) << what;
        EXPECT_EQ(gauge_used(), game_test::first_steps_used(c.fuel_used_after)) << what;
        std::string digits = std::to_string(c.score_after);
        digits.insert(0, 5 - digits.size(), '0');
        EXPECT_EQ(game_test::screen_text(41, 183, 5, game_test::form_look), digits) << what;
    }
}

}  // namespace
