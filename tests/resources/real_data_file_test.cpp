#include <gtest/gtest.h>

#include <filesystem>

#include "data_file_fixture.h"
#include "graphics/video_setup.h"
#include "resources/block_table.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/support/data_directory.h"
#include "tests/support/data_file_reader.h"

// The game's build of the loader over the "KPX_AIRD.DB" that the build makes, judged by
// a reader of the format written apart from the loader.
namespace {

using namespace game;
using resources_test::bytes_at;
using resources_test::screen_byte;

constexpr int16_t airport_scene = 39;

class RealDataFile : public ::testing::Test {
protected:
    RealDataFile() : host(pc::MachineConfig{.drive_directory = test_support::data_directory()}) {
        program_globals().reset_all();
        open_resources(resources_test::data_file_name());
    }
    headless::HeadlessHost host;
};

TEST_F(RealDataFile, EveryResourceLoadsAsTheFileDescribesIt) {
    const data_test::DataFile& file = data_test::data_file();
    ASSERT_EQ(index_count, file.index.size());
    for (size_t n = 0; n < file.index.size(); ++n) {
        const pc::FarPtr block = load_resource(int16_t(n));
        ASSERT_EQ(bytes_at(block, size_t(file.index[n].unpacked_size)), file.resource(int(n))) << "resource " << n;
        free_newest_blocks(1);
    }
    EXPECT_EQ(block_count, 1) << "only the index is left";
}

TEST_F(RealDataFile, TheAirportSceneStreamsToTheWholeScreen) {
    load_picture_to_screen(0, airport_scene, pc::reserve_static_area(80));
    const data_test::Image scene = data_test::data_file().image(airport_scene);
    for (int row = 0; row < 200; ++row) {
        for (int column = 0; column < 80; ++column) {
            ASSERT_EQ(screen_byte(column, row), scene.byte(column, row)) << "column " << column << ", row " << row;
        }
    }
}

}  // namespace
