#include "pc/machine_readings.h"
#include "resources/resource_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data_file_fixture.h"
#include "pc/clock.h"
#include "pc/dos_services.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "resources/block_table.h"
#include "system/program_globals.h"
#include "system/speed_governor.h"

namespace {

using namespace game;
using namespace resources_test;

class ResourceFile : public DataFileMachine<program_globals> {
protected:
    void write_and_open(const std::vector<StoredResource>& resources) {
        drive.write(data_file_bytes(resources));
        open_resources(data_file_name());
    }
};

TEST_F(ResourceFile, EveryResourceExpandsToWhatItStandsFor) {
    struct Case {
        const char* what;
        uint16_t unpacked_size;
        Bytes stored;
        Bytes expected;
    };
    const auto copies = [](size_t n, uint8_t value) { return Bytes(n, value); };
    const auto joined = [](Bytes a, const Bytes& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"stored as it is, bytes 27 included", 6, {27, 0, 1, 27, 5, 27}, {27, 0, 1, 27, 5, 27}},
        {"a run of 256", 264, {27, 0x01, 0x00, 0x3C, 27, 0, 8, 0x22}, joined(copies(256, 0x3C), copies(8, 0x22))},
        {"a run of 0 makes nothing", 10, {27, 0, 0, 9, 27, 0, 10, 5}, copies(10, 5)},
        {"the byte 27 stored as a run of one", 10, {27, 0, 1, 27, 27, 0, 9, 4}, joined({27}, copies(9, 4))},
        {"six literals and a run of 20", 26, {1, 2, 3, 4, 5, 6, 27, 0, 20, 0xEE}, joined({1, 2, 3, 4, 5, 6}, copies(20, 0xEE))},
        {"runs of 1, 2 and 3 before a long one", 27,
         {9, 27, 0, 1, 1, 27, 0, 2, 2, 27, 0, 3, 3, 27, 0, 20, 7},
         joined({9, 1, 2, 2, 3, 3, 3}, copies(20, 7))},
        {"literals after the runs end the stream", 12, {27, 0, 8, 0xAA, 1, 2, 3, 4}, joined(copies(8, 0xAA), {1, 2, 3, 4})},
    };
    std::vector<StoredResource> resources;
    for (const Case& c : cases) resources.push_back({c.unpacked_size, c.stored});
    write_and_open(resources);

    for (size_t n = 0; n < cases.size(); ++n) {
        const pc::FarPtr block = load_resource(int16_t(n));
        EXPECT_EQ(bytes_at(block, cases[n].expected.size()), cases[n].expected) << cases[n].what;
        EXPECT_EQ(block_slots[size_t(block_count - 1)], block) << cases[n].what << ": recorded in the block table";
    }
    EXPECT_EQ(block_count, int16_t(1 + cases.size())) << "the index and one block per resource";
}

TEST_F(ResourceFile, OpeningKeepsTheIndexInARecordedBlockAndClosingKeepsIt) {
    write_and_open({raw({1, 2, 3}), {40, {27, 0, 40, 1}}});
    EXPECT_EQ(index_count, 2);
    ASSERT_EQ(block_count, 1);
    EXPECT_EQ(block_slots[0], resource_index);
    const Bytes expected_index = {3, 0, 3, 0, 18, 0, 0, 0, 40, 0, 4, 0, 21, 0, 0, 0};
    EXPECT_EQ(bytes_at(resource_index, 16), expected_index);
    EXPECT_EQ(pc::open_file_count(), 1u);

    close_resources();
    EXPECT_EQ(pc::open_file_count(), 0u);
    EXPECT_EQ(block_count, 1) << "the index block stays allocated";
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 1u);
}

TEST_F(ResourceFile, PlayingAgainFreesEverythingAndReopensTheFile) {
    write_and_open({raw({1, 2, 3}), raw({4, 5})});
    load_resource(0);
    load_resource(1);
    free_all_blocks();
    EXPECT_EQ(block_count, 0);
    EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u) << "the index is freed with the rest";
    close_resources();
    open_resources(data_file_name());
    EXPECT_EQ(pc::open_file_count(), 1u);
    EXPECT_EQ(bytes_at(load_resource(1), 2), (Bytes{4, 5}));
}

TEST_F(ResourceFile, APictureStreamedFromRow150FillsTheLastFiftyRowsOnly) {
    const auto pattern = [](int column, int row) { return uint8_t(row * 3 + column); };
    write_and_open({raw({9}), raw(screen_picture(pattern))});
    std::memset(video(), 0x55, pc::video_memory_size);
    const pc::FarPtr row_buffer = pc::reserve_static_area(80);
    const int16_t blocks_before = block_count;
    const size_t heap_before = pc::far_heap_blocks_in_use();

    load_picture_to_screen(150, 1, row_buffer);

    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 80; ++column) {
            const uint8_t expected = row < 150 ? 0x55 : pattern(column, row - 150);
            ASSERT_EQ(screen_byte(column, row), expected) << "column " << column << ", row " << row;
        }
    }
    EXPECT_EQ(block_count, blocks_before) << "nothing is recorded";
    EXPECT_EQ(pc::far_heap_blocks_in_use(), heap_before) << "nothing is allocated";
}

// Records vector 1Ch at every point between the program's requests.
class VectorWatch : public pc::Host {
public:
    pc::Nanoseconds sync(pc::Nanoseconds now) override {
        pc::FarPtr vector;
        std::memcpy(&vector, pc::host_ptr({0x1C * 4, 0}), sizeof vector);
        seen.push_back(vector);
        return now + 1;
    }
    std::vector<pc::FarPtr> seen;
};

TEST_F(ResourceFile, EveryFileOperationRunsWithTheTickHandlerRemoved) {
    const pc::FarPtr before_game{0x1234, 0x5678};
    std::memcpy(pc::host_ptr({0x1C * 4, 0}), &before_game, sizeof before_game);
    set_governor_from_count(131'072);
    const pc::FarPtr handler = pc::code_address(tick_handler);
    drive.write(data_file_bytes({raw({1, 2}), raw(screen_picture([](int, int) { return uint8_t(0); }))}));
    const pc::FarPtr name = data_file_name();
    const pc::FarPtr row_buffer = pc::reserve_static_area(80);

    struct Operation {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Operation> operations = {
        {"open_resources", [&] { open_resources(name); }},
        {"load_resource", [&] { load_resource(0); }},
        {"load_picture_to_screen", [&] { load_picture_to_screen(0, 1, row_buffer); }},
        {"close_resources", [] { close_resources(); }},
    };
    VectorWatch watch;
    for (const Operation& operation : operations) {
        watch.seen.clear();
        pc::attach_host(&watch);
        operation.run();
        pc::attach_host(host.get());
        ASSERT_GE(watch.seen.size(), 3u) << operation.what;
        for (size_t i = 0; i + 1 < watch.seen.size(); ++i) {
            EXPECT_EQ(watch.seen[i], before_game) << operation.what << ", request " << i;
        }
        EXPECT_EQ(watch.seen.back(), handler) << operation.what << " ends with the handler back";
        EXPECT_EQ(saved_tick_vector, before_game) << operation.what;
    }
}

}  // namespace
