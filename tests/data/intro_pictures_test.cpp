// The intro's pictures: they fit its 30,000-byte arena, the places the
// title animations put them, and their moves.
#include <gtest/gtest.h>

#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

// Checks the intro's pictures by arithmetic on their sizes and by looking for blank bytes, without
// running the intro. Horizontal positions and widths count bytes of four pixels, so 80 is the full
// screen width, while vertical ones count rows. The two position tables feed the tests for screen
// bounds and overlap, and the blank-edge helpers feed the test of moving figures.
constexpr int arena_size = 30000;

// Adds eight bytes for every index entry, whichever resources are named, then each picture's
// unpacked size rounded up to an even number: 13 counts as 14.
int arena_bytes(std::initializer_list<int> resources) {
    const DataFile& f = data_file();
    int used = 8 * static_cast<int>(f.index.size());
    for (int n : resources) used += (f.index[static_cast<std::size_t>(n)].unpacked_size + 1) / 2 * 2;
    return used;
}

struct Placement {
    int picture, x, y;
};

// Where each picture rests once the first animation has played.
const Placement resting[] = {{1, 2, 65}, {2, 43, 64}, {3, 46, 110}, {4, 15, 140}, {5, 74, 65}, {6, 39, 80}};
// Every plain put, which does no clipping.
const Placement puts[] = {{0, 0, 0},  {1, 2, 65},  {2, 43, 64}, {4, 15, 140}, {5, 74, 65}, {6, 39, 80}, {7, 2, 65},
                          {8, 43, 64}, {9, 2, 65}, {10, 43, 64}, {13, 0, 0}};

// x is a byte column, so a zero byte means that all four of its pixels have colour 0.
bool byte_column_blank(const Image& image, int x) {
    for (int y = 0; y < image.height; ++y)
        if (image.byte(x, y) != 0) return false;
    return true;
}

bool row_blank(const Image& image, int y) {
    for (int x = 0; x < image.width; ++x)
        if (image.byte(x, y) != 0) return false;
    return true;
}

}  // namespace

// Each group is measured on its own against the whole arena, so the groups are never added
// together, but each one pays for the full index.
TEST(IntroArena, EachAnimationsPicturesFitWithTheIndex) {
    EXPECT_LE(arena_bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), arena_size);
    EXPECT_LE(arena_bytes({11, 12}), arena_size);
    EXPECT_LE(arena_bytes({13}), arena_size);
}

TEST(IntroPictures, BackdropAndClosingPictureFillTheScreen) {
    for (int n : {0, 13}) {
        EXPECT_EQ(data_file().image(n).width, 80) << n;
        EXPECT_EQ(data_file().image(n).height, 200) << n;
    }
}

TEST(IntroPictures, PlainPutsStayOnTheScreen) {
    for (const auto& [n, x, y] : puts) {
        const Image image = data_file().image(n);
        EXPECT_LE(x + image.width, 80) << n;
        EXPECT_LE(y + image.height, 200) << n;
    }
    // Picture 3 is not among the plain puts, so it has minimum sizes here instead of an edge
    // limit.
    const Image uncovered = data_file().image(3);
    EXPECT_GE(uncovered.width, 27);
    EXPECT_GE(uncovered.height, 62);
    EXPECT_LE(80 + data_file().image(11).height, 199) << "the crossing figure would be cut at the bottom";
}

// Equal sizes let a frame put at the same place cover its predecessor exactly, leaving no strip of
// the old one.
TEST(IntroPictures, AlternateFramesMatchThePicturesTheyReplace) {
    for (const auto& [a, b] : {std::pair{1, 7}, {1, 9}, {2, 8}, {2, 10}, {11, 12}}) {
        EXPECT_EQ(data_file().image(a).width, data_file().image(b).width) << a << " " << b;
        EXPECT_EQ(data_file().image(a).height, data_file().image(b).height) << a << " " << b;
    }
}

TEST(IntroPictures, RestingPicturesDoNotCoverEachOther) {
    for (const auto& p : resting)
        for (const auto& q : resting) {
            // Takes each pair once and never compares a picture with itself.
            if (p.picture >= q.picture) continue;
            const Image a = data_file().image(p.picture), b = data_file().image(q.picture);
            // Touching edges do not overlap: picture 1 at column 2 may be 41 wide, since it then
            // ends just before picture 2 at column 43.
            const bool overlap = p.x < q.x + b.width && q.x < p.x + a.width && p.y < q.y + b.height && q.y < p.y + a.height;
            EXPECT_FALSE(overlap) << p.picture << " and " << q.picture;
        }
}

TEST(IntroPictures, MovingFiguresCarryABlankTrailingEdge) {
    // After a step left, the old last column lies outside the new rectangle and stays on the
    // screen, so it must already be blank. The same holds for the bottom row when moving up.
    const Image left_mover = data_file().image(1);  // left, then up
    EXPECT_TRUE(byte_column_blank(left_mover, left_mover.width - 1));
    EXPECT_TRUE(row_blank(left_mover, left_mover.height - 1));
    const Image right_mover = data_file().image(2);  // right, then down
    EXPECT_TRUE(byte_column_blank(right_mover, 0));
    EXPECT_TRUE(row_blank(right_mover, 0));
    for (int n : {11, 12}) {  // left, four columns a step
        // A step of four columns leaves four old columns uncovered, so all four must be blank.
        const Image crosser = data_file().image(n);
        for (int x = crosser.width - 4; x < crosser.width; ++x) EXPECT_TRUE(byte_column_blank(crosser, x)) << n;
    }
}

TEST(IntroPictures, BackdropIsPlainSkyWhereTheTitleWordsSlide) {
    const Image backdrop = data_file().image(0);
    const Image right_mover = data_file().image(2), left_mover = data_file().image(1);
    const struct {
        // Inclusive byte columns and rows covered by each slide: picture 2 along row 49 to column
        // 43, then down to row 64; picture 1 along row 80 to column 2, then up to row 65.
        int x0, x1, y0, y1;
    } swept[] = {
        {0, 43 + right_mover.width - 1, 49, 49 + right_mover.height - 1},
        {43, 43 + right_mover.width - 1, 49, 64 + right_mover.height - 1},
        {2, 79, 80, 80 + left_mover.height - 1},
        {2, 2 + left_mover.width - 1, 65, 80 + left_mover.height - 1},
    };
    for (const auto& s : swept)
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) ASSERT_EQ(backdrop.byte(x, y), 0) << x << "," << y;
}

}  // namespace data_test
