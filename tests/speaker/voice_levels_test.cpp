#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_sound.h"
#include "tests/speaker/program_sounds.h"
#include "tests/support/loudness.h"

namespace {

using speaker::Voice;

using Record = speaker_test::SpeakerRecord;

struct Level {
    double lufs, rms_db, top_step_peak_db;
};

// The sounding stretches' loudness, through a voice at the first volume step, and the
// peak there as it would be at the top step.
Level level_of(const Record& record, Voice voice) {
    const std::vector<float> samples = speaker_test::heard(record, voice);
    const std::vector<float> heard = speaker_test::sounding(record, samples);
    const double to_top_step = -20 * std::log10(speaker::MasterVolume().gain());
    return {test_support::integrated_loudness(heard), test_support::rms_dbfs(heard), test_support::peak_dbfs(samples) + to_top_step};
}

// Every tune and effect of the two programs in both voices, as a table of loudness
// (LUFS), level (RMS) and peak at the top volume step (dB of full scale). The soft
// voice brings the intro's low tunes within 2 LU of the airport tune (the cone leaves
// them about 5 LU under it), brings every low beep within 7 LU of that tune, and keeps
// the engine's drone at least 8 LU under it and 6 LU under every tune; both voices give
// the airport tune the same loudness, so a change of voice leaves the volume where it
// was, and neither clips at the top step.
TEST(VoiceLevels, SoftBringsTheIntroAndTheBeepsUpAndKeepsTheDroneUnderTheMusic) {
    const std::vector<speaker_test::ProgramSound> sounds = speaker_test::program_sounds();
    std::printf("%-26s %9s %9s %9s %9s %9s %9s\n", "", "PC LUFS", "PC dB", "PC peak", "soft LUFS", "soft dB", "soft peak");
    std::vector<Level> pc, soft;
    for (const speaker_test::ProgramSound& sound : sounds) {
        pc.push_back(level_of(sound.record, Voice::pc));
        soft.push_back(level_of(sound.record, Voice::soft));
        std::printf("%-26s %9.1f %9.1f %9.1f %9.1f %9.1f %9.1f\n", sound.name, pc.back().lufs, pc.back().rms_db,
                    pc.back().top_step_peak_db, soft.back().lufs, soft.back().rms_db, soft.back().top_step_peak_db);
        EXPECT_LT(pc.back().top_step_peak_db, 0.0) << sound.name;
        EXPECT_LT(soft.back().top_step_peak_db, 0.0) << sound.name;
    }
    const size_t airport = 3, drone = 4;
    EXPECT_NEAR(soft[airport].lufs, pc[airport].lufs, 0.5);
    for (size_t tune = 0; tune < 3; ++tune) EXPECT_NEAR(soft[tune].lufs, soft[airport].lufs, 2.0) << sounds[tune].name;
    EXPECT_LE(soft[drone].lufs, soft[airport].lufs - 8.0);
    for (size_t tune = 0; tune < 4; ++tune) EXPECT_LE(soft[drone].lufs, soft[tune].lufs - 6.0) << sounds[tune].name;
    // The beeps under 150 Hz: all but the lightning's 600 Hz.
    for (const size_t beep : {5, 6, 8, 9}) EXPECT_GE(soft[beep].lufs, soft[airport].lufs - 7.0) << sounds[beep].name;
}

}  // namespace
