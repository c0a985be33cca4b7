// The whole intro on the headless host, answered only through the controls that host/shared
// shows at each waiting point, with the points seen in order.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/controls_pilot.h"
#include "tests/support/data_directory.h"

namespace {

using namespace test_support;

constexpr pc::Nanoseconds seconds = 1'000'000'000;

TEST(WaitingPoints, TheWholeIntroAnsweredByItsControls) {
    WaitingRecorder host(pc::MachineConfig{.drive_directory = test_support::data_directory()});
    host.stop_after(600 * seconds);
    std::deque<Answer> script(3, {WaitingPoint::page, "Go on"});
    script.push_back({WaitingPoint::intro_menu, "Instructions"});
    script.insert(script.end(), 12, {WaitingPoint::page, "Go on"});
    script.push_back({WaitingPoint::intro_menu, "Start"});
    ControlsPilot pilot(host, script);

    EXPECT_EQ(pc::run_program(intro::intro_program()), 0);
    EXPECT_TRUE(pilot.script_done());
    EXPECT_EQ(pilot.polls_at_nothing, 0);
    // Calibrating and the title animations, the verse, the menu, the instruction pages,
    // the menu again, the loading screen.
    EXPECT_EQ(host.points, (Points{WaitingPoint::none, WaitingPoint::page, WaitingPoint::intro_menu, WaitingPoint::page,
                                   WaitingPoint::intro_menu, WaitingPoint::none}));
    for (const Answered& step : pilot.answered) EXPECT_EQ(step.controls.joystick_buttons, "");
}

}  // namespace
