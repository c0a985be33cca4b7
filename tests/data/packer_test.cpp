// The packer on small streams where each of its rules shows.
#include <gtest/gtest.h>

#include "data/data_file.h"
#include "data/rle.h"
#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

struct PackCase {
    const char* name;
    Bytes data;
    // The exact packed form wanted. A run is written as 27, the count's high byte, its low byte
    // and the value; any other byte stands for itself.
    Bytes stream;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name.
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

Bytes repeated(std::size_t n, std::uint8_t v) { return Bytes(n, v); }

Bytes joined(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace

class PackRle : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackRle, WritesTheExpectedStreamThatExpandsBack) {
    const PackCase& c = GetParam();
    const Bytes stream = sunny_data::pack_rle(c.data);
    // The stream is compared with one written out by hand before it is expanded, so a packer and
    // an unpacker that agree on a wrong format still fail.
    EXPECT_EQ(stream, c.stream);
    EXPECT_EQ(sunny_data::unpack_rle(stream), c.data);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackRle,
    ::testing::Values(
        PackCase{"short_runs_stay_literal", {1, 1, 1, 2, 2, 3}, {1, 1, 1, 2, 2, 3}},
        PackCase{"run_of_four", {5, 5, 5, 5}, {27, 0, 4, 5}},
        PackCase{"lone_27", {27}, {27, 0, 1, 27}},
        PackCase{"pair_of_27", {27, 27, 9}, {27, 0, 2, 27, 9}},
        PackCase{"count_is_big_endian", repeated(300, 0), {27, 1, 44, 0}},
        PackCase{"literals_then_run", joined({{1, 2, 3}, repeated(20, 7)}), {1, 2, 3, 27, 0, 20, 7}},
        PackCase{"longest_run_splits", repeated(70000, 4), {27, 0xFF, 0xFF, 4, 27, 0x11, 0x71, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counted from any item to the end, the stream must expand to at least its own length. Literals
// break even, a run of 20 turns 4 bytes into 20, and a lone 27 turns 4 into 1. So 27 0 1 27 27 0 9
// 0 passes, its last item giving 9 from 4 and the whole 10 from 8, while the reverse order fails
// on its last item.
TEST(InPlaceCondition, AcceptsOnlyStreamsWhoseEverySuffixGrows) {
    struct Case {
        Bytes stream;
        bool fits;
    } cases[] = {
        {{27, 0, 20, 7, 1, 2}, true},
        {{1, 2, 27, 0, 1, 27}, false},             // ends with a run that shrinks
        {{27, 0, 9, 0, 27, 0, 1, 27}, false},      // the last item alone shrinks
        {{27, 0, 1, 27, 27, 0, 9, 0}, true},       // a later run pays for the earlier 27
        {{27, 0, 0, 5}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sunny_data::meets_in_place_condition(c.stream), c.fits);
        if (c.fits) EXPECT_NO_THROW(expand_in_place(c.stream, static_cast<int>(sunny_data::unpack_rle(c.stream).size())));
        else EXPECT_ANY_THROW(expand_in_place(c.stream, static_cast<int>(sunny_data::unpack_rle(c.stream).size())));
    }
}

// Four literals pack to four bytes, which is no gain. Ten zeros and a 27 pack from 11 bytes to 8
// in either order, but with the 27 last the final item expands from 4 bytes to 1, so only the 27
// first is accepted.
TEST(PackIfSmaller, KeepsDataThatWouldGrowOrBreakTheCondition) {
    EXPECT_FALSE(sunny_data::pack_if_smaller({1, 2, 3, 4}));
    EXPECT_FALSE(sunny_data::pack_if_smaller(joined({repeated(10, 0), {27}})));
    EXPECT_TRUE(sunny_data::pack_if_smaller(joined({{27}, repeated(10, 0)})));
}

TEST(BuildDataFile, LaysOutIndexAndStoredBytes) {
    const Bytes packable = joined({{6, 0, 1, 0, 6, 0}, repeated(6, 0)});
    const Bytes raw_only = joined({{6, 0, 1, 0, 6, 0}, repeated(6, 0)});
    // Both resources hold the same 12 bytes, so only the second argument, which lists resource 1,
    // can make their stored sizes differ. Resource 0 packs to 9 bytes: five literals, then one run
    // of seven zeros, the sixth byte joining the six that follow.
    const Bytes file = sunny_data::build_data_file({packable, raw_only}, {1});
    const DataFile f = parse_data_file(file);
    ASSERT_EQ(f.index.size(), 2u);
    EXPECT_EQ(f.index[0].offset, 18u);
    EXPECT_LT(f.index[0].stored_size, 12);
    EXPECT_EQ(f.index[1].stored_size, 12);
    EXPECT_EQ(f.index[1].offset, 18u + static_cast<std::uint32_t>(f.index[0].stored_size));
    EXPECT_EQ(f.resource(0), packable);
    EXPECT_EQ(f.resource(1), raw_only);
}

}  // namespace data_test
