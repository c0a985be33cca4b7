/*
 * Tests the loader when its blocks come from a fixed arena that only grows: a block starts at
 * arena_top, which then moves up past it. Nothing is freed singly; setting arena_top back to
 * arena_mark gives up all that was loaded since the mark. The tests check block placement, reuse
 * after going back, the exact limit and the way a fault ends the program. The last one loads the
 * real data file and compares it with what a separate reader finds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data_file_fixture.h"
#include "pc/far_heap.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/support/data_directory.h"
#include "tests/support/data_file_reader.h"

// The intro's build of the loader: every block from the one static arena.
namespace {

using namespace intro;
using namespace resources_test;

// Linear addresses are subtracted because two far pointers can name one byte with different
// segments and offsets.
uint32_t arena_offset(pc::FarPtr p) { return pc::linear_address(p) - pc::linear_address(resource_arena); }

class IntroResources : public DataFileMachine<program_globals> {};

TEST_F(IntroResources, ArenaBlocksFollowEachOtherOnEvenAddresses) {
    EXPECT_EQ(arena_top, resource_arena);
    struct Case {
        uint16_t size;
        uint32_t at;
    };
    // Sizes are rounded up to even: 3 bytes move the top from 0 to 4, 1 byte from 4 to 6, and 7
    // bytes from 12 to 20. A block of size 0 moves nothing, so the next block gets the same
    // address.
    for (const Case& c : {Case{3, 0}, Case{0, 4}, Case{1, 4}, Case{6, 6}, Case{7, 12}}) {
        EXPECT_EQ(arena_offset(arena_alloc(c.size)), c.at) << "size " << c.size;
    }
    EXPECT_EQ(arena_offset(arena_top), 20u);
}

TEST_F(IntroResources, LoadsTakeTheArenaAndTheFarHeapNothing) {
    drive.write(data_file_bytes({raw({1, 2, 3}), {10, {27, 0, 10, 9}}}));
    open_resources(data_file_name());
    EXPECT_EQ(resource_index, resource_arena) << "the index first";
    const pc::FarPtr first = load_resource(0);
    const pc::FarPtr second = load_resource(1);
    // The index takes 16 bytes, 8 for each of two entries, without the count word before it. The 3
    // bytes of resource 0 then round up to 4, which puts resource 1 at 20.
    EXPECT_EQ(arena_offset(first), 16u);
    EXPECT_EQ(arena_offset(second), 20u);
    EXPECT_EQ(bytes_at(first, 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(bytes_at(second, 10), Bytes(10, 9));
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
}

TEST_F(IntroResources, SettingTheTopBackToTheMarkLoadsAtTheSamePlaceAgain) {
    drive.write(data_file_bytes({raw({1, 2, 3}), raw({4, 5})}));
    open_resources(data_file_name());
    arena_mark = arena_top;
    const pc::FarPtr first = load_resource(0);
    arena_top = arena_mark;
    EXPECT_EQ(load_resource(1), first);
}

TEST_F(IntroResources, TheArenaFillsToItsLastByte) {
    // The two index entries take 16 bytes, so resource 0 fills exactly what is left. Resource 1 is
    // there only to make the index that long.
    drive.write(data_file_bytes({raw(Bytes(resource_arena_size - 16, 7)), raw({1})}));
    open_resources(data_file_name());
    load_resource(0);
    EXPECT_EQ(arena_offset(arena_top), resource_arena_size);
}

TEST_F(IntroResources, AFaultEndsTheIntroCleanlyWithItsMessage) {
    struct Damage {
        const char* what;
        Bytes file;  // empty: there is no file
        std::function<void()> run;
        const char* fault;
    };
    const auto open = [] { open_resources(data_file_name()); };
    const std::vector<Damage> damages = {
        {"no file", {}, open, "the file cannot be opened"},
        {"an index cut short", {3, 0, 1, 0, 1, 0}, open, "the file is shorter than its index says"},
        {"one byte past the arena", data_file_bytes({raw(Bytes(resource_arena_size - 16, 7)), raw({1})}),
         [=] {
             // The first load succeeds and leaves the arena exactly full, so the single byte of
             // resource 1 is what fails.
             open();
             load_resource(0);
             load_resource(1);
         },
         "its pictures do not fit the 30000-byte arena"},
        {"a packed resource cut short", data_file_bytes({{10, {27, 0, 10}}}),
         [=] {
             // The run record stops before the byte it should repeat.
             open();
             load_resource(0);
         },
         "a packed resource is cut short"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // This also puts arena_top back to the arena's start; otherwise the full arena of one row
        // would spoil the next.
        power_on();
        std::filesystem::remove(drive.path() + "/KPX_AIRD.DB");
        if (!damage.file.empty()) drive.write(damage.file);
        testing::internal::CaptureStderr();
        const int exit_code = run_as_program<program_globals>(damage.run);
        expect_clean_end(exit_code, testing::internal::GetCapturedStderr(), damage.fault);
    }
}

// The intro's three sets of pictures, each loaded over the index alone.
TEST(IntroRealDataFile, EachSetOfPicturesFitsTheArenaOverTheIndex) {
    // Without the fixture, the test must make its own machine and reset the globals before it
    // opens the file.
    headless::HeadlessHost host(pc::MachineConfig{.drive_directory = test_support::data_directory()});
    program_globals().reset_all();
    open_resources(data_file_name());
    arena_mark = arena_top;
    const data_test::DataFile& file = data_test::data_file();
    for (const auto& set : {std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<int>{11, 12}, std::vector<int>{13}}) {
        // The index stays below the mark and the set before it is overwritten, so a set has to fit
        // only together with the index. The bytes are compared right after each load, before a
        // later set can replace them.
        arena_top = arena_mark;
        for (const int n : set) {
            const pc::FarPtr block = load_resource(int16_t(n));
            EXPECT_EQ(bytes_at(block, size_t(file.index[size_t(n)].unpacked_size)), file.resource(n)) << "resource " << n;
        }
    }
}

}  // namespace
