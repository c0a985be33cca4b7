// What tells apart the two frames of each animated picture, and each picture from its
// twin, as rules of the pictures: the rows both show alike, the rows where they must
// differ, and the colours that only one of them has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

bool rows_alike(const Image& a, const Image& b, int y) {
    for (int x = 0; x < a.width; ++x)
        if (a.byte(x, y) != b.byte(x, y)) return false;
    return true;
}

// Whether the picture shows a pixel of this colour in row y (a sprite's colour 0 counts
// only where its mask is clear, so pass the mask for one).
bool row_has(const Image& image, int y, int colour) {
    for (int px = 0; px < image.width * 4; ++px)
        if (image.pixel(px, y) == colour) return true;
    return false;
}
bool has_colour(const Image& image, int colour) {
    for (int y = 0; y < image.height; ++y)
        if (row_has(image, y, colour)) return true;
    return false;
}

struct RowRange {
    int first, last;
};

struct TwinRows {
    const char* name;
    int a, b;                     // resources; a sprite's masks follow as a + 2, b + 2
    bool masked;
    std::vector<RowRange> alike;  // rows the two show alike
    std::vector<RowRange> differ; // every row here differs
};

void PrintTo(const TwinRows& t, std::ostream* os) { *os << t.name; }

std::vector<TwinRows> twin_rows() {
    std::vector<TwinRows> list{
        // The plane flown low has its wheels down, under the same body.
        {"plane_wheels", 15, 16, true, {{0, 13}}, {{14, 15}}},
        // The balloon's string and the kite's tail swing under the same balloon and kite.
        {"balloon_string", 19, 20, true, {{0, 18}, {23, 23}}, {{19, 22}}},
        {"kite_tail", 23, 24, true, {{0, 16}, {20, 22}}, {{17, 19}, {23, 23}}},
        // The crossing jet's banner waves at its top and bottom edges, and the jet's
        // exhaust flames in the second frame; above and below the banner they are alike.
        {"banner_waving", 11, 12, false, {{0, 4}, {28, 35}}, {{5, 6}, {16, 20}, {26, 27}}},
    };
    // Each friend: standing, and waving on the first step off the plane (an arm raised,
    // the left foot lifted); boarding with the case, left foot and then right foot up.
    // The margins of four rows keep the figure's rows 4 down.
    for (int i = 0; i < 6; ++i) {
        list.push_back({"friend_waving", 40 + i, 46 + i, false, {{0, 14}, {31, 31}, {36, 39}}, {{16, 17}, {32, 35}}});
        list.push_back({"friend_with_the_case", 40 + i, 52 + i, false, {{0, 29}, {36, 39}}, {{30, 35}}});
        list.push_back({"friend_stepping", 52 + i, 58 + i, false, {{0, 31}, {36, 39}}, {{32, 35}}});
    }
    return list;
}

class Twins : public ::testing::TestWithParam<TwinRows> {};

TEST_P(Twins, ShowTheSameRowsAlikeAndDifferWhereTheyMove) {
    const TwinRows& t = GetParam();
    const DataFile& f = data_file();
    std::vector<std::pair<Image, Image>> pictures{{f.image(t.a), f.image(t.b)}};
    if (t.masked) pictures.push_back({f.image(t.a + 2), f.image(t.b + 2)});
    for (const auto& [a, b] : pictures) {
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        for (const RowRange& r : t.alike)
            for (int y = r.first; y <= r.last; ++y) EXPECT_TRUE(rows_alike(a, b, y)) << t.a << " and " << t.b << " row " << y;
        for (const RowRange& r : t.differ)
            for (int y = r.first; y <= r.last; ++y) EXPECT_FALSE(rows_alike(a, b, y)) << t.a << " and " << t.b << " row " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, Twins, ::testing::ValuesIn(twin_rows()),
                         [](const auto& info) { return std::string(info.param.name) + "_" + std::to_string(info.param.a); });

// Mask pixels are 3 where the sprite is clear.
bool row_clear(const Image& mask, int y) {
    for (int px = 0; px < mask.width * 4; ++px)
        if (mask.pixel(px, y) != 3) return false;
    return true;
}

TEST(Frames, OnlyThePlaneFlownLowHasWheels) {
    const Image high = data_file().image(17), low = data_file().image(18);
    for (int y : {14, 15}) {
        EXPECT_TRUE(row_clear(high, y)) << "row " << y;
        EXPECT_FALSE(row_clear(low, y)) << "row " << y;
    }
}

TEST(Frames, TheSnowflakeTurnsSmaller) {
    const Image big = data_file().image(29), small = data_file().image(30);
    EXPECT_FALSE(row_clear(big, 0));
    EXPECT_FALSE(row_clear(big, 15));
    for (int y = 0; y < small.height; ++y) {
        if (y < 3 || y > 13) {
            EXPECT_TRUE(row_clear(small, y)) << "row " << y;
        }
    }
}

TEST(Frames, OnlyTheSecondStarTwinklesInGreenAtItsCorners) {
    const Image still = data_file().image(31), twinkling = data_file().image(32);
    EXPECT_FALSE(has_colour(still, 1));
    EXPECT_TRUE(row_has(twinkling, 0, 1));
    EXPECT_TRUE(row_has(twinkling, twinkling.height - 1, 1));
}

TEST(Frames, OnlyTheSecondLightningIsEdgedInRed) {
    const Image plain = data_file().image(35), edged = data_file().image(36);
    EXPECT_FALSE(has_colour(plain, 2));
    for (int y = 0; y < edged.height; ++y) {
        if (row_has(edged, y, 3)) {
            EXPECT_TRUE(row_has(edged, y, 2)) << "row " << y;
        }
    }
}

// A friend's steps: standing on both feet, and on each step the lifted foot's place
// (the figure's two lowest rows, four rows of margin down) shows the ground's green.
TEST(Frames, EachStepOfAFriendLiftsItsOwnFoot) {
    struct Step {
        const char* pose;
        int first;
        bool left_up, right_up;
    };
    constexpr int ground = 1;
    const auto foot_down = [](const Image& image, int first_px) {
        for (int y = 34; y <= 35; ++y)
            for (int px = first_px; px < first_px + 5; ++px)
                if (image.pixel(px, y) == ground) return false;
        return true;
    };
    for (const Step& s : {Step{"standing", 40, false, false}, Step{"waving", 46, true, false},
                          Step{"left foot up with the case", 52, true, false}, Step{"right foot up with the case", 58, false, true}}) {
        for (int i = 0; i < 6; ++i) {
            const Image image = data_file().image(s.first + i);
            EXPECT_EQ(foot_down(image, 11), !s.left_up) << s.pose << ", friend " << i << ": the left foot";
            EXPECT_EQ(foot_down(image, 16), !s.right_up) << s.pose << ", friend " << i << ": the right foot";
        }
    }
}

// The title words' three looks: the same word, every lit pixel in the same place, in
// other colours.
TEST(Frames, EachTitleWordsLooksLightTheSamePixelsInOtherColours) {
    for (const auto& looks : {std::vector<int>{1, 7, 9}, std::vector<int>{2, 8, 10}}) {
        for (size_t i = 0; i < looks.size(); ++i)
            for (size_t j = i + 1; j < looks.size(); ++j) {
                const Image a = data_file().image(looks[i]), b = data_file().image(looks[j]);
                ASSERT_EQ(a.width, b.width);
                ASSERT_EQ(a.height, b.height);
                int lit = 0, recoloured = 0;
                for (int y = 0; y < a.height; ++y)
                    for (int px = 0; px < a.width * 4; ++px) {
                        const int p = a.pixel(px, y), q = b.pixel(px, y);
                        ASSERT_EQ(p == 0, q == 0) << looks[i] << " and " << looks[j] << " at " << px << "," << y;
                        lit += p != 0;
                        recoloured += p != q;
                    }
                EXPECT_GT(recoloured * 4, lit) << looks[i] << " and " << looks[j] << " are nearly one colour scheme";
            }
    }
}

}  // namespace

}  // namespace data_test
