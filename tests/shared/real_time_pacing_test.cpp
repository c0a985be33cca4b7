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
    pacing.set_speed(8, 70'000'000, start + 6000ms);
    EXPECT_EQ(pacing.wait(150'000'000, start + 6000ms), 10ms);
    EXPECT_EQ(pacing.wait(150'000'000, start + 6010ms), Clock::duration::zero());
    pacing.set_speed(1, 150'000'000, start + 6010ms);
    EXPECT_EQ(pacing.wait(160'000'000, start + 6010ms), 10ms);
}

}  // namespace
