// The scenery strips against the flight rules: open sky reads 0, the antenna
// alone reads 228 or 27, the runway lies under the probe through the whole
// landing window, and the tiles join without a seam.
#include <gtest/gtest.h>

#include <set>

#include "data/schedule.h"
#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

constexpr int first_strip_resource = 64;
constexpr int strip_count = 770;
// The 770 strips make 11 tiles of 70, so tile t covers strips t * 70 to t * 70 + 69.
constexpr int tile_strips = 70;

struct Scenery {
    std::vector<Image> strips;
    int probe_row, probe_column;
    // A strip number out of range, negative ones included, throws here instead of reading another
    // strip.
    std::uint8_t at(int strip, int row) const { return strips.at(static_cast<std::size_t>(strip)).byte(0, row); }
    // Rows the probe reads: plane rows 0, 8, ... 88 plus the probe's row.
    std::vector<int> probe_rows() const {
        std::vector<int> rows;
        for (int y = 0; y <= 88; y += 8) rows.push_back(y + probe_row);
        return rows;
    }
};

const Scenery& scenery() {
    // Built on the first call and shared by the tests after that, so the 770 strips are decoded
    // only once.
    static const Scenery s = [] {
        Scenery s;
        for (int j = 0; j < strip_count; ++j) s.strips.push_back(data_file().image(first_strip_resource + j));
        const int width = data_file().image(15).width;
        // The probe is byte 63 of the plane's picture, counted row by row, so its place follows
        // from the picture's width: at 10 bytes wide it would be row 6, column 3.
        s.probe_row = 63 / width;
        s.probe_column = 63 % width;
        return s;
    }();
    return s;
}

bool is_antenna(std::uint8_t b) { return b == 228 || b == 27; }

// The strip under the probe is scenery_column - 70 + plane_x + probe column.
int first_runway_strip() { return 46 - 70 + 20 + scenery().probe_column; }
// The far end of the landing window, with scenery column 129 and the plane at x 40, gives strip 99
// plus the probe column. The near end, 46 and 20, gives -4 plus the probe column.
int last_runway_strip() { return 129 - 70 + 40 + scenery().probe_column; }

}  // namespace

// The other tests read each strip through column 0 alone and down to row 88 plus the probe's, so
// they rest on this shape.
TEST(Scenery, StripsAreOneByteColumnOfThePlayFieldsHeight) {
    for (int j = 0; j < strip_count; ++j) {
        EXPECT_EQ(scenery().strips[static_cast<std::size_t>(j)].width, 1) << j;
        EXPECT_EQ(scenery().strips[static_cast<std::size_t>(j)].height, 112) << j;
    }
}

TEST(Scenery, RunwayUnderTheProbeLiesInTheAirportTiles) {
    // The near end is negative when the probe column is below 4.
    EXPECT_GE(first_runway_strip(), 0) << "the probe would meet the tile before the airport";
    EXPECT_LE(last_runway_strip(), 2 * tile_strips - 1);
}

TEST(Scenery, OnTheGroundRowOnlyTheRunwayReadsOpenSky) {
    // The lowest row the probe reads, with the plane at y 88.
    const int row = 88 + scenery().probe_row;
    for (int j = 0; j < strip_count; ++j) {
        SCOPED_TRACE(j);
        const std::uint8_t b = scenery().at(j, row);
        // Both ends belong to the runway. Outside it a byte must be neither open sky nor one of
        // the antenna's two values.
        if (j >= first_runway_strip() && j <= last_runway_strip()) EXPECT_EQ(b, 0) << "landing would cost fuel";
        else EXPECT_TRUE(b != 0 && !is_antenna(b)) << "landing here would be free";
    }
}

TEST(Scenery, AntennaIsTheOnlySceneryWithItsBytesWhereTheProbeReads) {
    std::set<int> antenna_strips;
    std::set<int> antenna_rows;
    for (int j = 0; j < strip_count; ++j)
        for (int row : scenery().probe_rows())
            if (is_antenna(scenery().at(j, row))) {
                antenna_strips.insert(j);
                antenna_rows.insert(row);
            }
    // This has to stop the test on an empty set, because the next check dereferences its first and
    // last elements.
    ASSERT_FALSE(antenna_strips.empty()) << "no antenna to fly through";
    // A difference of 2 allows at most three neighbouring strips.
    EXPECT_LE(*antenna_strips.rbegin() - *antenna_strips.begin(), 2) << "antenna bytes outside one mast";
    EXPECT_GE(antenna_rows.size(), 3u) << "the antenna should be met at several heights";
    // Two strips wide at every height, so that a plane moving right while the
    // scenery scrolls cannot step over it.
    for (int row : antenna_rows) {
        int wide = 0;
        // Each strip that reads as antenna in this row adds one.
        for (int j : antenna_strips) wide += is_antenna(scenery().at(j, row));
        EXPECT_GE(wide, 2) << "row " << row;
    }
}

TEST(Scenery, HighSkyIsOpenAcrossEveryTile) {
    // The highest row the probe reads, with the plane at y 0.
    const int row = scenery().probe_row;
    for (int t = 0; t < 11; ++t) {
        int open = 0;
        for (int j = t * tile_strips; j < (t + 1) * tile_strips; ++j) open += scenery().at(j, row) == 0;
        // At least 56 of a tile's 70 strips must read 0 here, which leaves room for a few tall
        // things such as the antenna.
        EXPECT_GE(open, tile_strips * 8 / 10) << "tile " << t;
    }
}

TEST(Scenery, TheAirportAndTheTownTilesAlwaysComeInPairs) {
    // Only there may a building cross a tile edge.
    for (const auto& stretch : sunny_data::schedule)
        for (int t : {0, 2})
            if (stretch.start <= t * tile_strips && stretch.end > t * tile_strips) {
                // A stretch that shows the first strip of tile 0 or 2 must run to the end of the
                // next tile: one that contains strip 140 has to end at 280 or later, the end being
                // exclusive.
                EXPECT_GE(stretch.end, (t + 2) * tile_strips) << stretch.start << ".." << stretch.end;
            }
    // Checked from both sides: tile 0 may be followed only by 1 and tile 2 only by 3, and tiles 1
    // and 3 may be entered only from those.
    for (const auto& [a, b] : sunny_data::tile_joins()) {
        if (a == 0 || a == 2) {
            EXPECT_EQ(b, a + 1);
        }
        if (b == 1 || b == 3) {
            EXPECT_EQ(a, b - 1);
        }
    }
}

TEST(Scenery, EveryJoinTheScheduleMakesIsSeamless) {
    const int land_row = 88 + scenery().probe_row;
    for (const auto& [a, b] : sunny_data::tile_joins()) {
        // These two joins lie inside a pair, where a building may cross the edge, so neither check
        // below applies to them.
        if ((a == 0 && b == 1) || (a == 2 && b == 3)) continue;
        SCOPED_TRACE(std::to_string(a) + "|" + std::to_string(b));
        // The last strip of tile a meets the first of tile b: for 3 and 4 those are strips 279 and
        // 280.
        const Image& left = scenery().strips[static_cast<std::size_t>((a + 1) * tile_strips - 1)];
        const Image& right = scenery().strips[static_cast<std::size_t>(b * tile_strips)];
        EXPECT_EQ(left.pixels, right.pixels);
        // Matching edges are not enough, since half a building could match another. Above the
        // landing row both must be empty; from that row down the ground may show, as long as it is
        // the same on both sides.
        for (int row = 0; row < land_row; ++row) EXPECT_EQ(left.byte(0, row), 0) << "something at the edge, row " << row;
    }
}

}  // namespace data_test
