#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/speaker/master_volume.h"

namespace {

using speaker::MasterVolume;

// From the first step, presses of the two keys: the step, the gain in decibels, and the
// note shown right after and once the moment has passed; a kept step out of range.
TEST(MasterVolume, StepsOfThreeDecibelsBetweenOffAndFullShownForAMoment) {
    struct Case {
        const char* presses;  // '-' quieter, '+' louder
        int step;
        double decibels;  // below the full drive; none at step 0
        const char* note;
    };
    const Case cases[] = {
        {"", 8, -6, ""},
        {"-", 7, -9, "volume 7 of 10"},
        {"++", 10, 0, "volume 10 of 10"},
        {"+++++", 10, 0, "volume 10 of 10"},
        {"--------", 0, 0, "volume off"},
        {"----------+", 1, -27, "volume 1 of 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        MasterVolume volume;
        const MasterVolume::Clock::time_point start{};
        for (const char* p = c.presses; *p != 0; ++p) volume.change(*p == '+' ? +1 : -1, start);
        EXPECT_EQ(volume.step(), c.step);
        if (c.step == 0) {
            EXPECT_EQ(volume.gain(), 0.0);
        } else {
            EXPECT_NEAR(20 * std::log10(volume.gain()), c.decibels, 1e-9);
        }
        EXPECT_EQ(volume.note(start), c.note);
        EXPECT_EQ(volume.note(start + MasterVolume::shown_for), "");
    }
    EXPECT_EQ(MasterVolume(-3).step(), 0);
    EXPECT_EQ(MasterVolume(11).step(), 10);
    EXPECT_EQ(MasterVolume(4).step(), 4);
}

}  // namespace
