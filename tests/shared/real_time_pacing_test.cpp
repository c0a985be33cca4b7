#include <gtest/gtest.h>

#include <chrono>

#include "host/shared/real_time_pacing.h"

namespace {

TEST(RealTimePacing, SleepsWhenAheadAndLetsGoOfLostTime) {
    using namespace std::chrono_literals;
    using Clock = host_shared::RealTimePacing::Clock;
    const Clock::time_point start{};
    host_shared::RealTimePacing pacing(0, start);
    EXPECT_EQ(pacing.wait(10'000'000, start), 10ms);
    EXPECT_EQ(pacing.wait(10'000'000, start + 4ms), 6ms);
    // A little late: no sleep, and the time is made up by the sleeps that follow.
    EXPECT_EQ(pacing.wait(10'000'000, start + 30ms), Clock::duration::zero());
    EXPECT_EQ(pacing.wait(40'000'000, start + 30ms), 10ms);
    // Far behind: the lost time is given up, and pacing goes on from now.
    EXPECT_EQ(pacing.wait(50'000'000, start + 1000ms), Clock::duration::zero());
    EXPECT_EQ(pacing.wait(60'000'000, start + 1000ms), 10ms);
    // After a pause the clock starts again where it stopped.
    pacing.restart(60'000'000, start + 5000ms);
    EXPECT_EQ(pacing.wait(70'000'000, start + 5000ms), 10ms);
    // Fast-forward: eight times as much virtual time a millisecond, from where it stands;
    // back at real speed, one again.
    pacing.set_speed({8, 1}, 70'000'000, start + 6000ms);
    EXPECT_EQ(pacing.wait(150'000'000, start + 6000ms), 10ms);
    EXPECT_EQ(pacing.wait(150'000'000, start + 6010ms), Clock::duration::zero());
    pacing.set_speed(speaker::real_pace, 150'000'000, start + 6010ms);
    EXPECT_EQ(pacing.wait(160'000'000, start + 6010ms), 10ms);
    // Slow motion: 10 ms of virtual time take 20 ms at half the pace, 13.3 at three
    // quarters.
    pacing.set_speed(speaker::half_pace, 160'000'000, start + 6020ms);
    EXPECT_EQ(pacing.wait(170'000'000, start + 6020ms), 20ms);
    EXPECT_EQ(pacing.wait(170'000'000, start + 6030ms), 10ms);
    pacing.set_speed(speaker::three_quarter_pace, 170'000'000, start + 6040ms);
    EXPECT_EQ(pacing.wait(200'000'000, start + 6040ms), 40ms);
}

}  // namespace
