#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_host.h"
#include "host/sdl/speaker_sound.h"
#include "host/speaker/speaker_sound.h"
#include "pc/host_contract.h"
#include "tests/game/autopilot.h"

namespace {

// A whole level 1 game's port record sounds the same through the host's own timer and
// through the machine's timer channel 2.
TEST(WholeGameSound, SameSamplesThroughTheMachinesTimerModel) {
    std::vector<pc::PortWrite> writes;
    {
        headless::HeadlessHost host(game_test::game_config());
        game_test::Autopilot pilot(host);
        pilot.form_answers = {{"j", "o", "ENTER", "1", "ENTER", "n", "ENTER"}};
        pilot.menu_answers = {"n"};
        host.stop_after(3'600'000'000'000ull);
        ASSERT_EQ(pc::run_program(game::game_program()), 0);
        writes = host.port_writes();
    }
    const size_t samples = size_t(double(writes.back().time) * speaker::SpeakerSound::sample_rate / 1e9) + 48'000;
    const std::vector<float> old_path = sdl_host::render_port_writes(writes, samples);
    const std::vector<float> new_path = speaker::render_port_writes(writes, samples);
    size_t differing = 0;
    for (size_t i = 0; i < samples; ++i) differing += old_path[i] != new_path[i];
    EXPECT_EQ(differing, 0u) << "of " << samples << " samples from " << writes.size() << " port writes";
    size_t sounding = 0;
    for (float s : new_path) sounding += s != 0.0f;
    EXPECT_GT(sounding, samples / 100);
    std::printf("%zu samples (%zu not silent) from %zu port writes\n", samples, sounding, writes.size());
}

}  // namespace
