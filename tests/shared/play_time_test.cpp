/*
 * Feeds lists of timed steps to a PlayTime and checks the total it holds and whether its limit is
 * up. A count adds the time since the step before it, the first one adds nothing, and a resume
 * moves that mark without adding. The times are offsets from a made-up start, so nothing waits on
 * a real clock.
 */
#include <gtest/gtest.h>

#include "host/shared/play_time.h"

namespace {

using host_shared::PlayTime;
using namespace std::chrono_literals;

// Counts at times after a start, resumes after standing, and the time played and whether
// a limit of 15 minutes (or none) is up at the end.
TEST(PlayTime, CountsOnlyTheTimeTheMachineRuns) {
    struct Step {
        bool resume;
        PlayTime::Clock::duration at;
    };
    struct Case {
        const char* what;
        PlayTime::Clock::duration limit;
        std::vector<Step> steps;
        PlayTime::Clock::duration played;
        bool up;
    };
    // In the pause case the counts reach 10 minutes, the resume at 70 adds none and the count at
    // 74 adds 4, which makes 14. Reaching the limit exactly is enough to be up: 15 of 15 is, a
    // second less is not.
    const Case cases[] = {
        {"nothing counted yet", 15min, {{false, 0min}}, 0min, false},
        {"a quarter of an hour", 15min, {{false, 0min}, {false, 10min}, {false, 15min}}, 15min, true},
        {"a second short", 15min, {{false, 0min}, {false, 15min - 1s}}, 15min - 1s, false},
        {"a pause of an hour", 15min, {{false, 0min}, {false, 10min}, {true, 70min}, {false, 74min}}, 14min, false},
        {"then on past the limit", 15min, {{false, 0min}, {false, 10min}, {true, 70min}, {false, 76min}}, 16min, true},
        {"no limit", 0min, {{false, 0min}, {false, 600min}}, 600min, false},
    };
    const PlayTime::Clock::time_point start{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayTime played;
        // A limit of 0 means none, so even 600 minutes leave up() false.
        played.set_limit(c.limit);
        for (const Step& step : c.steps) {
            if (step.resume) {
                played.resume(start + step.at);
            } else {
                played.count(start + step.at);
            }
        }
        EXPECT_EQ(played.played(), c.played);
        EXPECT_EQ(played.up(), c.up);
    }
}

}  // namespace
