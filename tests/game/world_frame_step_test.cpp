#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/random_numbers.h"
#include "game/world_frame_step.h"
#include "graphics/image_record.h"
#include "pc/host_contract.h"
#include "pc/memory.h"
#include "tests/game/new_game_fixture.h"

namespace {

using game::game_state;
using game_test::NewGame;

using WorldFrameStep = NewGame;

// Whether the play field's right column shows the strip, apart from the rows where an
// object has been drawn over it.
bool right_column_shows(int strip) {
    const uint8_t* pixels = game::pixels_of(game::playfield);
    const uint8_t* strip_pixels = game::pixels_of(game::scenery_strips[size_t(strip)]);
    const auto covered = [](const game::ObjectSlot& slot, const game::PicturePair& images, int row) {
        const game::ImageRecord& image = *game::image_at(images[size_t(slot.frame)]);
        return slot.state == game::slot_shown && slot.x <= 69 && slot.x + image.width > 69 && slot.y <= row &&
               slot.y + image.height > row;
    };
    const game::GameState& g = game_state;
    for (int row = 0; row < game::playfield_height; ++row) {
        if (covered(g.rising_slot, game::rising_images[size_t(g.rising_slot.kind)], row) ||
            covered(g.falling_slot, game::falling_images[size_t(g.falling_slot.kind)], row)) {
            continue;
        }
        if (pixels[row * game::playfield_width + 69] != strip_pixels[row]) return false;
    }
    return true;
}

TEST_F(WorldFrameStep, EachEntryScrollsInItsFirstStripAndOnlyStripZeroArmsTheLanding) {
    std::set<int> arming_entries;
    for (int16_t entry = 0; entry < game::schedule_length; ++entry) {
        game_state.schedule_index = entry;
        game_state.scenery_column = 0;
        game_state.landing_armed = 0;
        game::world_frame_step();
        const int16_t first = game::schedule_start[size_t(entry)];
        EXPECT_EQ(game_state.scenery_column, first + 1) << entry;
        EXPECT_EQ(game_state.scenery_end, game::schedule_end[size_t(entry)]) << entry;
        EXPECT_TRUE(right_column_shows(first)) << entry;
        if (game_state.landing_armed == 1) arming_entries.insert(entry);
        // The next strip of the same entry arms nothing.
        game_state.landing_armed = 0;
        game::world_frame_step();
        EXPECT_EQ(game_state.landing_armed, 0) << entry;
    }
    EXPECT_EQ(arming_entries, (std::set<int>{0, 6, 10, 15, 23}));
}

TEST_F(WorldFrameStep, TheScheduleWrapsFromEntry31ToEntry0AtTheAirport) {
    game_state.schedule_index = 31;
    game_state.scenery_column = 769;
    game_state.scenery_end = 770;
    game_state.landing_armed = 0;
    game::world_frame_step();
    EXPECT_EQ(game_state.scenery_column, 0);
    EXPECT_EQ(game_state.schedule_index, 0);
    EXPECT_EQ(game_state.landing_armed, 0);
    game::world_frame_step();
    EXPECT_EQ(game_state.scenery_column, 1);
    EXPECT_EQ(game_state.scenery_end, 420);
    EXPECT_EQ(game_state.landing_armed, 1);
    EXPECT_TRUE(right_column_shows(0));
}

TEST_F(WorldFrameStep, OneCycleOfTheScheduleIs3430StripsWithFiveAirportPasses) {
    game_state.schedule_index = 0;
    game_state.scenery_column = 0;
    int strips = 0;
    int airports = 0;
    do {
        game_state.landing_armed = 0;
        game::world_frame_step();
        ++strips;
        airports += game_state.landing_armed;
    } while (!(game_state.schedule_index == 0 && game_state.scenery_column == 0) && strips < 10000);
    EXPECT_EQ(strips, 3430);
    EXPECT_EQ(airports, 5);
}

// The generator's next results as random_below(n) would give them, from its state now.
class Picks {
public:
    Picks() {
        const uint32_t state = game::random_state;
        const uint32_t reserve = game::random_reserve;
        // random_below(256) is the byte r itself, from which every n's result follows.
        for (uint16_t& r : bytes_) r = game::random_below(256);
        game::random_state = state;
        game::random_reserve = reserve;
    }
    int16_t operator()(uint16_t n) { return int16_t((uint32_t(n) * bytes_.at(next_++)) >> 8); }

private:
    std::array<uint16_t, 16> bytes_{};
    size_t next_ = 0;
};

TEST_F(WorldFrameStep, SpawnsTakeTheirRandomNumbersInTheirOrderAndTheEngineToneTheLast) {
    std::set<std::string> seen;
    for (int16_t level_index : {0, 2}) {
        for (bool caught : {false, true}) {
            for (uint32_t seed = 1; seed <= 300; ++seed) {
                game_state.level_index = level_index;
                // A caught object is erased and its slot refilled in the same frame.
                const int16_t start_state = caught ? game::slot_caught : game::slot_free;
                game::world_frame_step();
                game_state.rising_slot.state = start_state;
                game_state.falling_slot.state = start_state;
                const int16_t rising_frame = game_state.rising_slot.frame;
                const int16_t falling_frame = game_state.falling_slot.frame;
                game::random_state = seed * 2654435761u;
                Picks pick;
                game::world_frame_step();

                game::ObjectSlot rising{};
                const int16_t place = pick(3);
                seen.insert("rising place " + std::to_string(place));
                if (place == 0) {
                    rising.x = 69, rising.dx = int16_t(pick(2) + 1), rising.y = 88, rising.dy = int16_t(pick(2) + 1);
                } else if (place == 1) {
                    rising.x = 69, rising.dx = int16_t(pick(2) + 1), rising.y = int16_t(pick(60) + 20), rising.dy = 0;
                } else {
                    rising.x = int16_t(pick(20) + 20), rising.dx = 0, rising.y = 88, rising.dy = int16_t(pick(2) + 1);
                }
                rising.kind = pick(2);
                const std::string where = "seed " + std::to_string(seed) + " level " + std::to_string(level_index + 1);
                const game::ObjectSlot& r = game_state.rising_slot;
                EXPECT_EQ(r.kind, rising.kind) << where;
                EXPECT_EQ(r.x, rising.x - rising.dx) << where;
                EXPECT_EQ(r.y, rising.y - rising.dy) << where;
                EXPECT_EQ(r.dx, rising.dx) << where;
                EXPECT_EQ(r.dy, rising.dy) << where;
                EXPECT_EQ(r.frame, 1 - rising_frame) << where;

                const game::ObjectSlot& f = game_state.falling_slot;
                if (pick(10) == 0) {
                    seen.insert("falling not refilled");
                    EXPECT_EQ(f.state, game::slot_free) << where;
                    EXPECT_EQ(f.frame, falling_frame) << where;
                } else {
                    game::ObjectSlot falling{};
                    falling.kind = pick(level_index == 2 ? 3 : 2);
                    if (falling.kind == game::lightning_kind) {
                        seen.insert("lightning");
                        falling.x = 60, falling.dx = 3, falling.dy = 0, falling.y = 0;
                    } else {
                        if (pick(2) != 0) {
                            seen.insert("falling drifts left");
                            falling.x = 69, falling.dx = int16_t(pick(2) + 1);
                        } else {
                            seen.insert("falling drifts right");
                            falling.x = -6, falling.dx = int16_t(-1 - pick(2));
                        }
                        falling.y = -16;
                        falling.dy = int16_t(pick(2) + 1);
                    }
                    EXPECT_EQ(f.kind, falling.kind) << where;
                    EXPECT_EQ(f.x, falling.x - falling.dx) << where;
                    EXPECT_EQ(f.y, falling.y + falling.dy) << where;
                    EXPECT_EQ(f.dx, falling.dx) << where;
                    EXPECT_EQ(f.dy, falling.dy) << where;
                    EXPECT_EQ(f.frame, 1 - falling_frame) << where;
                }
                EXPECT_EQ(pc::speaker_state().divisor, 20000 + pick(2000)) << where;
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"rising place 0", "rising place 1", "rising place 2", "falling not refilled",
                                           "lightning", "falling drifts left", "falling drifts right"}));
}

TEST_F(WorldFrameStep, LightningComesOnlyAtLevel3AndThenAboutAThirdOfTheTime) {
    for (int16_t level_index : {0, 1, 2}) {
        game_state.level_index = level_index;
        int spawns = 0;
        int lightning = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            const bool free_before = game_state.falling_slot.state == game::slot_free;
            game::world_frame_step();
            if (free_before && game_state.falling_slot.state != game::slot_free) {
                ++spawns;
                lightning += game_state.falling_slot.kind == game::lightning_kind;
            }
        }
        ASSERT_GT(spawns, 50) << level_index + 1;
        if (level_index == 2) {
            EXPECT_NEAR(double(lightning) / spawns, 1.0 / 3.0, 0.1);
        } else {
            EXPECT_EQ(lightning, 0) << level_index + 1;
        }
    }
}

TEST(RandomNumbers, FollowTheWorkedExampleFromStateOne) {
    game::random_state = 1;
    struct Step {
        uint16_t n, result;
        uint32_t state;
    };
    for (const Step& step : {Step{10, 8, 0xBB40E62Eu}, Step{3, 2, 0x5EB5CA17u}, Step{2000, 375, 0x4C45300Cu}}) {
        EXPECT_EQ(game::random_below(step.n), step.result) << step.n;
        EXPECT_EQ(game::random_state, step.state) << step.n;
    }
}

TEST(RandomNumbers, AStateOfZeroTakesTheReserveAndBothZeroGiveStateOne) {
    game::random_state = 0;
    game::random_reserve = 0;
    game::random_below(7);
    EXPECT_EQ(game::random_state, 1u);
    game::random_state = 0;
    game::random_reserve = 1;
    EXPECT_EQ(game::random_below(10), 8);
    EXPECT_EQ(game::random_state, 0xBB40E62Eu);
}

TEST(RandomNumbers, AreSeededFromBothHalvesOfTheTickCountSignExtended) {
    struct Case {
        uint32_t ticks, state, reserve;
    };
    for (const Case& c : {Case{0x00018000u, 0xFFFF8000u, 1u}, Case{0x00107FFFu, 0x7FFFu, 0x10u}, Case{5u, 5u, 0u}}) {
        pc::MachineConfig config;
        config.start_tick_count = c.ticks;
        headless::HeadlessHost host(config);
        game::seed_random();
        EXPECT_EQ(game::random_state, c.state) << c.ticks;
        EXPECT_EQ(game::random_reserve, c.reserve) << c.ticks;
    }
}

}  // namespace
