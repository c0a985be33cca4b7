#include <gtest/gtest.h>

#include "host/shared/gamepad_axis.h"

namespace {

TEST(Gamepad, StickAndDpadBecomeTheAxisResistance) {
    struct Case {
        int16_t stick;
        bool minus, plus;
        uint32_t ohms;
    };
    for (const Case& c : {
             Case{0, false, false, 50'000},      Case{32767, false, false, 100'000}, Case{-32768, false, false, 0},
             Case{4000, false, false, 50'000},   // inside the dead zone
             Case{-4000, false, false, 50'000},  Case{16384, false, false, 100'000},  // past half way: a full push
             Case{9830, false, false, 71'428},   // between: a partial push
             Case{0, true, false, 0},            Case{0, false, true, 100'000},       Case{20000, true, false, 0},
             Case{-20000, true, true, 0},        // both d-pad directions cancel: the stick decides
         }) {
        EXPECT_EQ(host_shared::axis_ohms(c.stick, c.minus, c.plus), c.ohms) << c.stick << " " << c.minus << c.plus;
    }
}

}  // namespace
