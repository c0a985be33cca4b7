#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/speaker/master_volume.h"
#include "tests/game/game_sound.h"
#include "tests/support/loudness.h"

namespace {

using game_test::SoundKind;
using test_support::measure_rate;

// A whole level 3 game at the volume a player first hears: the engine drones at least
// 7 dB (RMS) under the tunes, the tunes sit near -16 LUFS, as loud as other programs
// play, and no sample reaches full scale, not even at the top volume step.
TEST(GameSound, TheDroneSitsUnderTheTunesWhichAreLoudWithoutClipping) {
    const game_test::GameSound sound = game_test::level3_game_sound();
    const std::vector<float> drone = sound.of_kind(SoundKind::drone), tunes = sound.of_kind(SoundKind::tune);
    ASSERT_GT(double(drone.size()), 10 * measure_rate);
    ASSERT_GT(double(tunes.size()), 5 * measure_rate);
    EXPECT_GE(test_support::rms_dbfs(tunes) - test_support::rms_dbfs(drone), 7.0);
    EXPECT_NEAR(test_support::integrated_loudness(tunes), -16.0, 1.5);
    const double to_top_step = -20 * std::log10(speaker::MasterVolume().gain());
    EXPECT_LT(test_support::peak_dbfs(sound.samples) + to_top_step, 0.0);
}

}  // namespace
