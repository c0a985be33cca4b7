/*
 * Checks that quitting undoes what the game did to the machine. Each round powers on a fresh
 * machine, lets a small program take the tick vector, a file, memory blocks and the speaker, and
 * calls quit_game with all of them still held. The state is then read from outside the program.
 */
#include "pc/machine_readings.h"
#include "system/shutdown.h"

#include <gtest/gtest.h>

#include <cstring>

#include "game/quit_game.h"
#include "pc/dos_services.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "resources/block_table.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/speed_governor.h"
#include "tests/resources/data_file_fixture.h"

namespace {

using namespace game;
using namespace resources_test;

class QuitGame : public DataFileMachine<program_globals> {};

TEST_F(QuitGame, LeavesTheMachineAsTheGameFoundItAndExitsWithZero) {
    struct Case {
        const char* what;
        uint32_t measured_count;
    };
    const pc::FarPtr before_game{0x1234, 0x5678};
    // A count of 1,000,000 installs the tick handler, so quitting must put the old vector back;
    // 131,071 is just too low, so the vector must come through unchanged.
    for (const Case& c : {Case{"governed", 1'000'000}, Case{"ungoverned", 131'071}}) {
        SCOPED_TRACE(c.what);
        power_on();
        drive.write(data_file_bytes({raw({1, 2, 3}), {40, {27, 0, 40, 1}}}));
        // Has to follow power_on, which starts a new machine, and precede the program, which saves
        // the vector it finds.
        std::memcpy(pc::host_ptr({0x1C * 4, 0}), &before_game, sizeof before_game);
        const int exit_code = run_as_program<program_globals>([&] {
            set_governor_from_count(c.measured_count);
            open_resources(data_file_name());
            load_resource(0);
            load_resource(1);
            alloc_block(100);
            set_tone(1193);
            speaker_on();
            quit_game();
        });
        EXPECT_EQ(exit_code, 0);
        pc::FarPtr vector;
        std::memcpy(&vector, pc::host_ptr({0x1C * 4, 0}), sizeof vector);
        EXPECT_EQ(vector, before_game);
        EXPECT_EQ(pc::open_file_count(), 0u);
        EXPECT_EQ(block_count, 0);
        EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u) << "the index and every other block freed";
        EXPECT_EQ(pc::peek_byte({pc::bios_video_mode_offset, pc::bios_data_segment}), 2) << "80 x 25 text mode";
        // Both the timer gate and the data bit must be off.
        EXPECT_FALSE(pc::speaker_state().gate);
        EXPECT_FALSE(pc::speaker_state().data);
    }
}

}  // namespace
