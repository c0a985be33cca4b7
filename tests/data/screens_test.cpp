// The game's two full-screen pictures and the passengers: what the game
// draws into the start picture, and the airport's walking paths.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

constexpr int start_picture = 14, airport = 39;

struct Rect {
    int x, y, w, h;  // byte columns and rows
    bool overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// Every colour in a rectangle of an image, by pixels.
std::set<int> colours_in(const Image& image, int px0, int px1, int y0, int y1) {
    std::set<int> found;
    for (int y = y0; y <= y1; ++y)
        for (int px = px0; px <= px1; ++px) found.insert(image.pixel(px, y));
    return found;
}

// Where the airport stop puts the walking passenger p (Rect of its picture).
std::vector<Rect> walk_rects(int p, int w, int h) {
    std::vector<Rect> rects;
    const int a = 9 * p;
    const int step = a <= 40 ? -1 : 1;
    for (int x = 40; x != a; x += step) rects.push_back({x, 96, w, h});  // off the plane
    for (int y = 96; y <= 144; y += 4) rects.push_back({a, y, w, h});  // down to the place
    for (int y = 144; y >= 96; y -= 4) rects.push_back({a, y, w, h});  // up from the place
    for (int x = a; x != 40; x -= step) rects.push_back({x, 92, w, h});  // on to the plane
    return rects;
}

}  // namespace

TEST(StartPicture, WindowShowsTheFirstSeventyStrips) {
    const Image screen = data_file().image(start_picture);
    ASSERT_EQ(screen.width, 80);
    ASSERT_EQ(screen.height, 200);
    for (int j = 0; j < 70; ++j) {
        const Image strip = data_file().image(64 + j);
        for (int row = 0; row < 112; ++row)
            ASSERT_EQ(screen.byte(5 + j, 24 + row), strip.byte(0, row)) << "strip " << j << " row " << row;
    }
}

TEST(StartPicture, NameBoxIsPaperForInverseText) {
    const Image screen = data_file().image(start_picture);
    EXPECT_EQ(colours_in(screen, 33 * 4, 49 * 4 - 1, 8, 15), std::set<int>{3});
}

TEST(StartPicture, ScoreDigitsShowInColourThreeOnColourZero) {
    const Image screen = data_file().image(start_picture);
    EXPECT_EQ(colours_in(screen, 41 * 4, 51 * 4 - 1, 183, 190), (std::set<int>{0, 3}));
}

TEST(StartPicture, FuelGaugeIsFullAndStandsOutFromItsFrame) {
    const Image screen = data_file().image(start_picture);
    const std::set<int> full = colours_in(screen, 132, 226, 151, 159);
    ASSERT_EQ(full.size(), 1u) << "every gauge column should start alike";
    const int v = *full.begin();
    // A used column (XORed with 3) must look unlike a full one and unlike the frame.
    for (int y = 151; y <= 159; ++y) {
        EXPECT_NE(screen.pixel(131, y), v);
        EXPECT_NE(screen.pixel(227, y), v);
    }
    EXPECT_NE(screen.pixel(131, 155), 3 - v);
}

TEST(Passengers, AreSixDistinctFriendsWithPicturesOfOneSize) {
    const DataFile& f = data_file();
    const Image first = f.image(40);
    EXPECT_LE(first.width, 9) << "wider than the spacing of the places";
    EXPECT_LE(96 + first.height, 144) << "the walk along row 96 would wipe the waiting friends";
    for (int n = 40; n < 64; ++n) {
        EXPECT_EQ(f.image(n).width, first.width) << n;
        EXPECT_EQ(f.image(n).height, first.height) << n;
    }
    for (int a = 40; a < 46; ++a)
        for (int b = a + 1; b < 46; ++b) EXPECT_FALSE(f.image(a).pixels == f.image(b).pixels) << a << " and " << b;
}

TEST(Passengers, WalkingPicturesCarryAGroundColouredMargin) {
    const Image scene = data_file().image(airport);
    const int ground = scene.pixel(0, 100);
    for (int n = 40; n < 64; ++n) {
        SCOPED_TRACE(n);
        const Image p = data_file().image(n);
        const int right = p.width * 4 - 1, bottom = p.height - 1;
        EXPECT_EQ(colours_in(p, 0, 3, 0, bottom), std::set<int>{ground});
        EXPECT_EQ(colours_in(p, right - 3, right, 0, bottom), std::set<int>{ground});
        EXPECT_EQ(colours_in(p, 0, right, 0, 3), std::set<int>{ground});
        EXPECT_EQ(colours_in(p, 0, right, bottom - 3, bottom), std::set<int>{ground});
    }
}

TEST(AirportScene, WalkingPathsArePlainGroundAndMissTheWaitingFriends) {
    const Image scene = data_file().image(airport);
    const Image p = data_file().image(40);
    const int ground = scene.pixel(0, 100);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        for (const Rect& r : walk_rects(i, p.width, p.height)) {
            ASSERT_LE(r.x + r.w, 80);
            ASSERT_LE(r.y + r.h, 200);
            ASSERT_EQ(colours_in(scene, r.x * 4, (r.x + r.w) * 4 - 1, r.y, r.y + r.h - 1), std::set<int>{ground})
                << "at " << r.x << "," << r.y;
            for (int q = 0; q < 6; ++q)
                if (q != i) {
                    EXPECT_FALSE(r.overlaps({9 * q, 144, p.width, p.height})) << "wipes friend " << q;
                }
        }
        EXPECT_EQ(colours_in(scene, 9 * i * 4, (9 * i + p.width) * 4 - 1, 144, 144 + p.height - 1), std::set<int>{ground});
    }
}

TEST(AirportScene, MessageBoxCornerIsOpenSky) {
    const Image scene = data_file().image(airport);
    int sky = 0, all = 0;
    for (int y = 0; y < 96; ++y)
        for (int px = 160; px < 320; ++px, ++all) sky += scene.pixel(px, y) == 0;
    EXPECT_GE(sky * 100, all * 85);
}

TEST(AirportScene, PlaneWaitsAboveTheBoardingColumn) {
    // Something solid stands just above where the friends walk on board.
    const Image scene = data_file().image(airport);
    int solid = 0;
    for (int px = 36 * 4; px < 40 * 4; ++px) solid += scene.pixel(px, 80) != 0;
    EXPECT_GT(solid, 8);
}

}  // namespace data_test
