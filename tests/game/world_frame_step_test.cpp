/*
 * Runs the frame step on the game's own play field, object slots and random generator, and
 * compares what it leaves with values worked out separately. The tests write the shared
 * game_state, call world_frame_step and read back the schedule position, the slots, the speaker
 * and the pixels. FieldModel keeps its own copy of the scenery and has to be scrolled by the same
 * strip as each step. Picks reads ahead in the random sequence, so it has to be built after the
 * seed is set and before the step runs. The last tests take the generator alone: its arithmetic,
 * its zero state and its seeding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/game_state.h"
#include "game/random_numbers.h"
#include "game/world_frame_step.h"
#include "graphics/buffer_copies.h"
#include "graphics/image_record.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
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
    // An object covers column 69 when x <= 69 < x + width. A picture 8 wide at x 62 fills columns
    // 62 to 69 and counts; at x 61 it ends at column 68 and does not. The test goes by the
    // rectangle, so a row is passed over even where the mask lets the scenery through.
    const auto covered = [](const game::ObjectSlot& slot, const game::PicturePair& images, int row) {
        const game::ImageRecord& image = *game::image_at(images[size_t(slot.frame)]);
        return slot.state == game::slot_shown && slot.x <= 69 && slot.x + image.width > 69 && slot.y <= row &&
               slot.y + image.height > row;
    };
    const game::GameState& g = game_state;
    for (int row = 0; row < game::playfield_height; ++row) {
        // Kind and frame pick the picture before the state is looked at, so even a free slot must
        // hold valid ones. The plane is not considered here: the answer holds only while it stays
        // clear of column 69.
        if (covered(g.rising_slot, game::rising_images[size_t(g.rising_slot.kind)], row) ||
            covered(g.falling_slot, game::falling_images[size_t(g.falling_slot.kind)], row)) {
            continue;
        }
        if (pixels[row * game::playfield_width + 69] != strip_pixels[row]) return false;
    }
    return true;
}

// A scenery column of 0 makes the step begin the entry named by schedule_index: it takes the start
// and end from the schedule, shows the start strip and leaves the column one past it. Setting both
// by hand reaches every entry without scrolling through the ones before it.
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
    // Strip 769 is the last one before the end of 770, so this step shows it, resets the column to
    // 0 and moves the index on from 31 to 0. The landing stays unarmed until the next step, which
    // shows strip 0 and loads entry 0's end, 420.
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
    // The starting position is also the finishing one, so the condition can be tested only after a
    // step. The flag is cleared before each step so that it adds 1 just for the steps that arm it,
    // and the limit of 10000 ends the loop if the schedule never comes round.
    do {
        game_state.landing_armed = 0;
        game::world_frame_step();
        ++strips;
        airports += game_state.landing_armed;
    } while (!(game_state.schedule_index == 0 && game_state.scenery_column == 0) && strips < 10000);
    EXPECT_EQ(strips, 3430);
    EXPECT_EQ(airports, 5);
}

// The play field as the frame step must leave it, kept apart from the game: the scenery
// alone, scrolled strip by strip, with the plane, the rising object and the falling one
// masked in over it in that order.
class FieldModel {
public:
    // The scenery under the game's play field now: the field with the plane's saved
    // background put back (no object is drawn yet).
    FieldModel() {
        // Works only while the plane is the one sprite in the field and lies wholly inside it,
        // because the saved rectangle is written back without clipping. It belongs at prev_x,
        // prev_y, where the plane was last drawn.
        const uint8_t* field = game::pixels_of(game::playfield);
        scenery_.assign(field, field + size_t(game::playfield_width * game::playfield_height));
        const game::GameState& g = game_state;
        const game::ImageRecord& plane = *game::image_at(game::plane_save);
        for (int row = 0; row < plane.height; ++row) {
            for (int column = 0; column < plane.width; ++column) {
                at(scenery_, g.prev_x + column, g.prev_y + row) = game::pixels_of(game::plane_save)[row * plane.width + column];
            }
        }
    }

    void scroll(int strip) {
        const uint8_t* strip_pixels = game::pixels_of(game::scenery_strips[size_t(strip)]);
        for (int row = 0; row < game::playfield_height; ++row) {
            // Going from left to right reads each neighbour before it is overwritten. Column 0
            // drops out, and the last column takes the strip's single byte for that row.
            for (int column = 0; column + 1 < game::playfield_width; ++column) {
                at(scenery_, column, row) = at(scenery_, column + 1, row);
            }
            at(scenery_, game::playfield_width - 1, row) = strip_pixels[row];
        }
    }

    // The scenery byte the plane's draw samples: byte 63 of its rectangle.
    uint8_t probe() const {
        // Pixels are stored row by row, so byte 63 lies in row 63 / width at column 63 % width:
        // for a picture 24 wide, row 2, column 15.
        const game::GameState& g = game_state;
        const int width = game::image_at(game::plane_images[size_t(g.plane_frame)])->width;
        return at(scenery_, g.plane_x + 63 % width, g.plane_y + 63 / width);
    }

    std::vector<uint8_t> expected_field() const {
        const game::GameState& g = game_state;
        // The sprites go into a copy, so scenery_ stays bare and the next scroll does not drag
        // them along. The slots are read as they stand now, so this must be called after the step
        // has moved them.
        std::vector<uint8_t> field = scenery_;
        const size_t plane = size_t(g.plane_frame);
        draw(field, g.plane_x, g.plane_y, game::plane_images[plane], game::plane_masks[plane]);
        for (const auto& [slot, images, masks] :
             {std::tuple{&g.rising_slot, &game::rising_images[size_t(g.rising_slot.kind)],
                         &game::rising_masks[size_t(g.rising_slot.kind)]},
              std::tuple{&g.falling_slot, &game::falling_images[size_t(g.falling_slot.kind)],
                         &game::falling_masks[size_t(g.falling_slot.kind)]}}) {
            if (slot->state == game::slot_shown) {
                draw(field, slot->x, slot->y, (*images)[size_t(slot->frame)], (*masks)[size_t(slot->frame)]);
            }
        }
        return field;
    }

private:
    // There is no range check: an x of -1 would silently reach the last byte of the row above.
    // Callers clip first or keep to positions inside the field.
    static uint8_t& at(std::vector<uint8_t>& field, int x, int y) { return field[size_t(y * game::playfield_width + x)]; }
    static uint8_t at(const std::vector<uint8_t>& field, int x, int y) {
        return field[size_t(y * game::playfield_width + x)];
    }

    static void draw(std::vector<uint8_t>& field, int x, int y, pc::FarPtr image, pc::FarPtr mask) {
        const game::ImageRecord& record = *game::image_at(image);
        for (int row = 0; row < record.height; ++row) {
            for (int column = 0; column < record.width; ++column) {
                const int fx = x + column, fy = y + row;
                if (fx < 0 || fx >= game::playfield_width || fy < 0 || fy >= game::playfield_height) continue;
                // The index comes from the unclipped row and column, so a sprite hanging over the
                // left or top edge loses its hidden part and the rest is not shifted.
                const size_t i = size_t(row * record.width + column);
                uint8_t& byte = at(field, fx, fy);
                // A mask byte of 0xFF with an image byte of 0 leaves the scenery as it is; a mask
                // byte of 0 replaces it with the image byte.
                byte = uint8_t((byte & game::pixels_of(mask)[i]) | game::pixels_of(image)[i]);
            }
        }
    }

    std::vector<uint8_t> scenery_;
};

// Frame after frame with the plane steered onto the rising object, so that the three
// sprites overlap often, and objects caught now and then: each frame the play field is
// the scenery with the sprites drawn in order, the screen shows it, and the probe holds
// the scenery under the plane, not what an object's draw sampled.
TEST_F(WorldFrameStep, DrawsTheSpritesInOrderOverTheScrolledSceneryAndProbesTheSceneryUnderThePlane) {
    FieldModel model;
    game::GameState& g = game_state;
    g.level_index = 2;
    int overlaps = 0;
    int probes_differing_from_an_object = 0;
    for (int frame = 0; frame < 600; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        g.plane_x = int16_t(std::clamp<int>(g.rising_slot.x - 2, 20, 40));
        // Rounds to the nearest multiple of 8 before clamping: a rising object at y 45 gives 49 /
        // 8 = 6, so the plane goes to 48.
        g.plane_y = int16_t(std::clamp<int>((g.rising_slot.y + 4) / 8 * 8, 0, 88));
        g.plane_frame = g.plane_y >= 72 ? 1 : 0;
        // The two periods differ, so the catches fall at changing distances: frames 3, 10, 17 for
        // the rising object and 5, 16, 27 for the falling one, both together at frame 38.
        if (frame % 7 == 3 && g.rising_slot.state == game::slot_shown) g.rising_slot.state = game::slot_caught;
        if (frame % 11 == 5 && g.falling_slot.state == game::slot_shown) g.falling_slot.state = game::slot_caught;
        // Now and then the falling object is taken off and drawn again where this step
        // moves it onto the rising one.
        game::ObjectSlot& falling = g.falling_slot;
        const game::ObjectSlot& rising = g.rising_slot;
        if (frame % 13 == 0 && falling.state == game::slot_shown && rising.state == game::slot_shown) {
            // The falling object is drawn last, so its saved background already contains the plane
            // and the rising object. Putting it back takes off the falling object alone.
            game::buffer_put_image(falling.x, falling.y, game::playfield, game::falling_save);
            // The step subtracts dx from both x positions, takes the rising dy off and adds the
            // falling dy. With the rising object at 40,50 moving by 2,1 and a falling one moving
            // by -1,2, the new place is 37,47, and the step brings both to 38,49.
            falling.x = int16_t(rising.x - rising.dx + falling.dx);
            falling.y = int16_t(rising.y - rising.dy - falling.dy);
            const size_t kind = size_t(falling.kind), picture = size_t(falling.frame);
            // Drawing again refills falling_save for the new place. Without that, the step would
            // erase the object with background taken from the old one.
            falling.state = game::draw_sprite(falling.x, falling.y, game::playfield, game::falling_images[kind][picture],
                                              game::falling_masks[kind][picture], game::falling_work,
                                              game::falling_save);
        }
        // Must be read before the step, which advances the column and may move on to the next
        // entry. Column 0 stands for the entry's start strip.
        const int16_t strip = g.scenery_column == 0 ? game::schedule_start[size_t(g.schedule_index)] : g.scenery_column;

        game::world_frame_step();

        model.scroll(strip);
        // The engine drones on into the next frame.
        ASSERT_TRUE(pc::speaker_state().gate && pc::speaker_state().data);
        ASSERT_EQ(g.plane_probe, model.probe());
        // probe_byte holds what the most recent sprite draw sampled. A difference shows a frame in
        // which plane_probe could not have been copied from it after the objects were drawn.
        probes_differing_from_an_object += g.plane_probe != game::probe_byte;
        const uint8_t* field = game::pixels_of(game::playfield);
        ASSERT_TRUE(std::equal(field, field + game::playfield_width * game::playfield_height,
                               model.expected_field().begin()));
        for (int row = 0; row < game::playfield_height; ++row) {
            for (int column = 0; column < game::playfield_width; ++column) {
                ASSERT_EQ(game_test::screen_byte(game::playfield_x + column, game::playfield_y + row),
                          field[row * game::playfield_width + column]);
            }
        }
        overlaps += g.rising_slot.state == game::slot_shown && g.falling_slot.state == game::slot_shown &&
                    std::abs(g.rising_slot.x - g.falling_slot.x) < 4 && std::abs(g.rising_slot.y - g.falling_slot.y) < 16;
        // The saved background belongs to the row where the plane was just drawn, so the loop
        // carries that row forward before choosing a new one.
        g.prev_y = g.plane_y;
    }
    // The run must have shown what it checks.
    EXPECT_GT(overlaps, 5);
    // Without these lower bounds the loop could pass on frames where the drawing order and the
    // moment of sampling make no difference.
    EXPECT_GT(probes_differing_from_an_object, 100);
}

// The generator's next results as random_below(n) would give them, from its state now.
class Picks {
public:
    Picks() {
        // Looking ahead advances the generator, so state and reserve are both put back afterwards
        // and the step then draws the same sequence from its beginning.
        const uint32_t state = game::random_state;
        const uint32_t reserve = game::random_reserve;
        // random_below(256) is the byte r itself, from which every n's result follows.
        for (uint16_t& r : bytes_) r = game::random_below(256);
        game::random_state = state;
        game::random_reserve = reserve;
    }
    // Scales the byte to 0..n-1: with n = 3, a byte of 200 gives 600 >> 8 = 2. Each call uses up
    // one byte whatever n is, so the calls must follow the step's own order. The longest path
    // below takes 10 of the 16, and at() throws if a longer one runs past the end.
    int16_t operator()(uint16_t n) { return int16_t((uint32_t(n) * bytes_.at(next_++)) >> 8); }

private:
    std::array<uint16_t, 16> bytes_{};
    size_t next_ = 0;
};

TEST_F(WorldFrameStep, SpawnsTakeTheirRandomNumbersInTheirOrderAndTheEngineToneTheLast) {
    std::set<std::string> seen;
    for (int16_t level_index : {0, 2}) {
        // A caught object is erased and its slot refilled in the same frame; an object
        // still shown only moves on, and takes no random number.
        for (int16_t start_state : {game::slot_free, game::slot_caught, game::slot_shown}) {
            for (uint32_t seed = 1; seed <= 300; ++seed) {
                game_state.level_index = level_index;
                game::world_frame_step();
                const game::ObjectSlot rising_before{1, 0, game::slot_shown, 40, 50, 2, 1};
                const game::ObjectSlot falling_before{0, 1, game::slot_shown, 30, 20, -1, 2};
                if (start_state == game::slot_shown) {
                    game_state.rising_slot = rising_before;
                    game_state.falling_slot = falling_before;
                }
                game_state.rising_slot.state = start_state;
                game_state.falling_slot.state = start_state;
                // Read before the step because a refilled slot does not start again at a fixed
                // frame: it flips the one left from the previous object. A slot that stays free
                // keeps its frame.
                const int16_t rising_frame = game_state.rising_slot.frame;
                const int16_t falling_frame = game_state.falling_slot.frame;
                // The product wraps at 32 bits. The multiplier is odd, so the seeds give distinct
                // states and none gives 0, which would bring the reserve into play.
                game::random_state = seed * 2654435761u;
                Picks pick;
                game::world_frame_step();
                if (start_state == game::slot_shown) {
                    const std::string where = "seed " + std::to_string(seed);
                    // The last element is the vertical direction: rising objects lose dy, falling
                    // ones gain it.
                    for (const auto& [slot, before, rows] : {std::tuple{&game_state.rising_slot, rising_before, -1},
                                                             std::tuple{&game_state.falling_slot, falling_before, 1}}) {
                        EXPECT_EQ(slot->kind, before.kind) << where;
                        EXPECT_EQ(slot->frame, 1 - before.frame) << where;
                        EXPECT_EQ(slot->state, game::slot_shown) << where;
                        EXPECT_EQ(slot->x, before.x - before.dx) << where;
                        EXPECT_EQ(slot->y, before.y + rows * before.dy) << where;
                    }
                    // Two shown objects use no random number, so the tone takes the very first
                    // pick.
                    EXPECT_EQ(pc::speaker_state().divisor, 20000 + pick(2000)) << where;
                    seen.insert("still shown");
                    if (::testing::Test::HasFailure()) return;
                    continue;
                }

                game::ObjectSlot rising{};
                // Place 0 starts at the right edge on row 88 and moves left and up, place 1 starts
                // at the right edge on rows 20 to 79 and moves level, and place 2 starts on row 88
                // in columns 20 to 39 and goes straight up.
                const int16_t place = pick(3);
                seen.insert("rising place " + std::to_string(place));
                if (place == 0) {
                    // The comma operator fixes the order of the picks: dx takes its number before
                    // dy.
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
                // A new object already moves in the frame that creates it: one placed at x 69 with
                // dx 2 is found at 67.
                EXPECT_EQ(r.x, rising.x - rising.dx) << where;
                EXPECT_EQ(r.y, rising.y - rising.dy) << where;
                EXPECT_EQ(r.dx, rising.dx) << where;
                EXPECT_EQ(r.dy, rising.dy) << where;
                EXPECT_EQ(r.frame, 1 - rising_frame) << where;

                const game::ObjectSlot& f = game_state.falling_slot;
                // The pick is 0 for bytes 0 to 25, since 10 * 25 = 250 is still below 256. So a
                // free slot stays empty in about a tenth of the frames, and no further number is
                // taken for it.
                if (pick(10) == 0) {
                    seen.insert("falling not refilled");
                    EXPECT_EQ(f.state, game::slot_free) << where;
                    EXPECT_EQ(f.frame, falling_frame) << where;
                } else {
                    game::ObjectSlot falling{};
                    falling.kind = pick(level_index == 2 ? 3 : 2);
                    if (falling.kind == game::lightning_kind) {
                        seen.insert("lightning");
                        // Lightning has a fixed start and speed, so after the kind it takes no
                        // number, where the other kinds take three.
                        falling.x = 60, falling.dx = 3, falling.dy = 0, falling.y = 0;
                    } else {
                        if (pick(2) != 0) {
                            seen.insert("falling drifts left");
                            falling.x = 69, falling.dx = int16_t(pick(2) + 1);
                        } else {
                            seen.insert("falling drifts right");
                            // dx is subtracted, so the negative values -1 and -2 carry the object
                            // to the right, from -6 to -5 or -4.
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
                // The tone is picked last, so a number too many or too few anywhere earlier in the
                // step shifts this value as well.
                EXPECT_EQ(pc::speaker_state().divisor, 20000 + pick(2000)) << where;
                if (::testing::Test::HasFailure()) return;
            }
        }
    }
    // Proves that the seeds reached every branch, so that no expectation above went untested.
    EXPECT_EQ(seen, (std::set<std::string>{"still shown", "rising place 0", "rising place 1", "rising place 2", "falling not refilled",
                                           "lightning", "falling drifts left", "falling drifts right"}));
}

TEST_F(WorldFrameStep, LightningComesOnlyAtLevel3AndThenAboutAThirdOfTheTime) {
    for (int16_t level_index : {0, 1, 2}) {
        game_state.level_index = level_index;
        int spawns = 0;
        int lightning = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            // A spawn is counted when the slot was free before the step and is not afterwards.
            const bool free_before = game_state.falling_slot.state == game::slot_free;
            game::world_frame_step();
            if (free_before && game_state.falling_slot.state != game::slot_free) {
                ++spawns;
                lightning += game_state.falling_slot.kind == game::lightning_kind;
            }
        }
        ASSERT_GT(spawns, 50) << level_index + 1;
        if (level_index == 2) {
            // Three kinds share 256 byte values, and the highest kind gets bytes 171 to 255: 85 of
            // 256, or 0.332.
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
    // Bits 8 to 15 of each new state are the byte that gets scaled: 0xE6 is 230, and 10 * 230 =
    // 2300 >> 8 = 8. In the third step 0x30 is 48, and 2000 * 48 >> 8 = 375.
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
    // With a reserve of 1 the call behaves exactly as it does from state 1 in the worked example,
    // giving the same result and the same next state.
    game::random_state = 0;
    game::random_reserve = 1;
    EXPECT_EQ(game::random_below(10), 8);
    EXPECT_EQ(game::random_state, 0xBB40E62Eu);
}

TEST(RandomNumbers, AreSeededFromBothHalvesOfTheTickCountSignExtended) {
    struct Case {
        uint32_t ticks, state, reserve;
    };
    // The low 16 bits become the state: 0x8000 has its sign bit set and widens to 0xFFFF8000,
    // while 0x7FFF stays as it is. The high 16 bits become the reserve.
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
