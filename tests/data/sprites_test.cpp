// The plane and the flying objects: sizes that fit the game's buffers and
// spawn points, masks that match, and the plane's probe on its body.
#include <gtest/gtest.h>

#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

struct SpriteGroup {
    const char* name;
    int first;           // pictures first, first + 1; masks first + 2, first + 3
    int max_pixel_bytes;  // the work and save buffers less the header
};

void PrintTo(const SpriteGroup& g, std::ostream* os) { *os << g.name; }

const SpriteGroup groups[] = {
    {"plane", 15, 444},    {"balloon", 19, 144}, {"kite", 23, 144},
    {"snowflake", 27, 224}, {"star", 31, 224},   {"lightning", 35, 224},
};

}  // namespace

class SpriteGroups : public ::testing::TestWithParam<SpriteGroup> {};

TEST_P(SpriteGroups, FitTheirBuffersWithMasksOfTheSameSize) {
    const SpriteGroup& g = GetParam();
    const DataFile& f = data_file();
    const Image first = f.image(g.first);
    for (int n = g.first; n < g.first + 4; ++n) {
        SCOPED_TRACE(n);
        const Image image = f.image(n);
        EXPECT_EQ(image.width, first.width);
        EXPECT_EQ(image.height, first.height);
        EXPECT_LE(image.byte_count, g.max_pixel_bytes);
        EXPECT_GE(image.byte_count, 64) << "the sprite routines sample byte 63";
    }
}

TEST_P(SpriteGroups, MasksAreSetExactlyWhereTheSpriteIsTransparent) {
    const SpriteGroup& g = GetParam();
    for (int frame = 0; frame < 2; ++frame) {
        const Image sprite = data_file().image(g.first + frame);
        const Image mask = data_file().image(g.first + 2 + frame);
        int opaque = 0;
        for (int y = 0; y < sprite.height; ++y)
            for (int px = 0; px < sprite.width * 4; ++px) {
                const int m = mask.pixel(px, y);
                ASSERT_TRUE(m == 0 || m == 3) << "mask pixel half set at " << px << "," << y;
                if (m == 3) ASSERT_EQ(sprite.pixel(px, y), 0) << "sprite ink under a transparent mask at " << px << "," << y;
                else ++opaque;
            }
        EXPECT_GT(opaque * 2, sprite.width * sprite.height) << "frame " << frame << " is almost empty";
    }
}

INSTANTIATE_TEST_SUITE_P(All, SpriteGroups, ::testing::ValuesIn(groups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Plane, ProbeByteLiesOnItsBodyInBothFrames) {
    for (int frame = 0; frame < 2; ++frame) {
        const Image mask = data_file().image(17 + frame);
        EXPECT_EQ(mask.pixels.at(63), 0) << "frame " << frame << ": byte 63 is not wholly covered by the plane";
    }
}

TEST(Plane, StandsOnTheGroundRowInsideThePlayFieldAtEveryColumn) {
    const Image plane = data_file().image(15);
    EXPECT_LE(88 + plane.height, 112);
    EXPECT_LE(40 + plane.width, 70);
    // The touch-down test's catch box assumes a plane about ten columns wide.
    EXPECT_GE(plane.width, 8);
}

TEST(RisingObjects, FitAboveTheBottomSpawnRow) {
    for (int n : {19, 20, 23, 24}) EXPECT_LE(88 + data_file().image(n).height, 112) << n;
}

TEST(FallingObjects, ShowOnTheirFirstStepFromEitherSpawnPoint) {
    // Spawned at y -16 and moved 1 or 2 rows before the first draw; from
    // x -6 moved 1 or 2 columns right. A sprite that stays wholly outside
    // is dropped at once.
    for (int n : {27, 28, 31, 32}) {
        const Image image = data_file().image(n);
        EXPECT_GT(-16 + 1 + image.height, 0) << n;
        EXPECT_GT(-6 + 1 + image.width, 0) << n;
    }
}

TEST(Lightning, RunsAlongTheTopAndReachesThePlanesItHits) {
    // It hits any plane above row 64, so it should reach down to there.
    for (int n : {35, 36}) {
        const Image image = data_file().image(n);
        EXPECT_GE(image.height, 56) << n;
        EXPECT_LE(image.height, 112) << n;
        EXPECT_LE(57 + image.width, 70) << n;
    }
}

}  // namespace data_test
