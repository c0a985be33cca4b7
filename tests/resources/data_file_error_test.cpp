/*
 * Feeds the loader one damaged file or impossible request after another and checks that the
 * program ends in order instead of running on. A table pairs a file with the calls that should
 * trip over it and the message expected. For each row the loop powers on a fresh machine, writes
 * the file, plants an old timer vector and runs the calls as a program. Afterwards it checks the
 * exit code, message, screen, block table, far heap, timer vector and speaker.
 */
#include "pc/machine_readings.h"
#include "resources/data_file_error.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

#include "data_file_fixture.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "resources/block_table.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/speed_governor.h"

namespace {

using namespace game;
using namespace resources_test;

// Cutting more than there is gives an empty file; without the test the unsigned subtraction would
// wrap to a huge size.
Bytes truncated(Bytes bytes, size_t by) {
    bytes.resize(bytes.size() > by ? bytes.size() - by : 0);
    return bytes;
}

// Changes the index entry alone and leaves the stored bytes as they are, so the two disagree.
// Entry 1 starts at byte 10: unpacked size at 10, stored size at 12.
Bytes with_sizes(Bytes bytes, size_t number, uint16_t unpacked_size, uint16_t stored_size) {
    put_word(bytes, 2 + 8 * number, unpacked_size);
    put_word(bytes, 2 + 8 * number + 2, stored_size);
    return bytes;
}

// A sound file: a raw resource, a packed one and a screen picture.
Bytes sound_file() {
    return data_file_bytes({raw({1, 2, 3, 4}), {10, {27, 0, 10, 5}}, raw(screen_picture([](int c, int r) { return uint8_t(c ^ r); }))});
}

Bytes text_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Three rows expect this: a count of 0, a count of 8192, and the web page, whose first bytes '<'
// and '!' read as the count 213Ch, or 8508.
constexpr const char* not_a_data_file = "it is not a Sunny Jet data file (no plausible index)";

// The stored size is taken from the stream itself, so the index entry agrees with the file and
// only the expansion can fail.
Bytes one_packed(uint16_t unpacked_size, const Bytes& stream) { return data_file_bytes({{unpacked_size, stream}}); }

void open() { open_resources(data_file_name()); }

void picture(int16_t first_row, int16_t number) {
    open();
    load_picture_to_screen(first_row, number, pc::reserve_static_area(80));
}

// Blocks the test itself takes from the far heap, which the program does not free.
size_t blocks_of_the_test = 0;

// The file is a function, so its bytes are built when the row runs. The fault is only the middle
// of the message; expect_clean_end puts the file name before it and the full stop after.
struct Damage {
    const char* what;
    std::function<Bytes()> file;  // none: there is no file
    std::function<void()> run;
    const char* fault;
};

class DamagedFile : public DataFileMachine<program_globals> {};

TEST_F(DamagedFile, EveryFaultEndsTheProgramCleanlyWithItsMessage) {
    // The cuts are measured from the end. The three-entry index ends at byte 26, so keeping 20
    // bytes cuts the index itself, while taking 10 off the two-resource file leaves 90 of the last
    // 100 bytes. In the row about the unread stream, the first record writes 10 bytes while 4 of
    // the stream are still to be read, and the block has room for only 11.
    const std::vector<Damage> damages = {
        {"no file", nullptr, open, "the file cannot be opened"},
        {"a file shorter than its count", [] { return Bytes{5}; }, open, "the file is shorter than its index says"},
        {"an index cut short", [] { return truncated(sound_file(), sound_file().size() - 20); }, open,
         "the file is shorter than its index says"},
        {"a resource cut short", [] { return truncated(data_file_bytes({raw({1}), raw(Bytes(100, 7))}), 10); },
         [] { open(); load_resource(1); }, "the file is shorter than its index says"},
        {"a number past the index", sound_file, [] { open(); load_resource(3); }, "a resource number is outside the index"},
        {"a negative number", sound_file, [] { open(); load_resource(-1); }, "a resource number is outside the index"},
        {"more stored bytes than unpacked ones", [] { return with_sizes(sound_file(), 0, 2, 4); },
         [] { open(); load_resource(0); }, "an index entry has impossible sizes"},
        {"a size of 8000h", [] { return with_sizes(sound_file(), 1, 0x8000, 4); }, [] { open(); load_resource(1); },
         "an index entry has impossible sizes"},
        {"an empty resource", [] { return with_sizes(sound_file(), 0, 0, 0); }, [] { open(); load_resource(0); },
         "an index entry has impossible sizes"},
        {"an empty index", [] { return Bytes{0, 0}; }, open, not_a_data_file},
        {"an index of 8192 entries", [] { return Bytes{0x00, 0x20}; }, open, not_a_data_file},
        {"a web page", [] { return text_bytes("<!DOCTYPE html>\n<html><body>Not found</body></html>\n"); }, open,
         not_a_data_file},
        {"a run record cut by the end", [] { return one_packed(10, {1, 2, 3, 27, 0}); }, [] { open(); load_resource(0); },
         "a packed resource is cut short"},
        {"a run past the unpacked size", [] { return one_packed(10, {27, 0, 20, 1}); }, [] { open(); load_resource(0); },
         "a packed resource expands past its size"},
        {"a stream short of the unpacked size", [] { return one_packed(10, {27, 0, 4, 1}); },
         [] { open(); load_resource(0); }, "a packed resource expands short of its size"},
        {"an empty stream", [] { return one_packed(10, {}); }, [] { open(); load_resource(0); },
         "a packed resource expands short of its size"},
        {"a run over the unread stream", [] { return one_packed(11, {27, 0, 10, 5, 27, 0, 1, 27}); },
         [] { open(); load_resource(0); }, "a packed resource overwrites its own unread part"},
        {"a packed screen picture", sound_file, [] { picture(0, 1); }, "a screen picture is not stored whole and unpacked"},
        {"a screen picture of 100 rows", [] { return data_file_bytes({raw(screen_picture([](int, int) { return 0; }, 100))}); },
         [] { picture(0, 0); }, "a screen picture is not stored whole and unpacked"},
        {"a screen picture cut short", [] { return truncated(sound_file(), 80); }, [] { picture(0, 2); },
         "the file is shorter than its index says"},
        {"a picture above the screen", sound_file, [] { picture(-1, 2); }, "a picture starts above the screen"},
        {"a full far heap", sound_file,
         [] {
             // The file is opened first, while its index still finds room. Large blocks then fill
             // most of the heap and 16-byte ones the remainder, so that even the 4 bytes of
             // resource 0 find no place. These blocks bypass the table, so the program's end
             // leaves them allocated and they must be counted.
             open();
             while (pc::far_heap_alloc(0xFFF0) != pc::null_far_ptr) ++blocks_of_the_test;
             while (pc::far_heap_alloc(16) != pc::null_far_ptr) ++blocks_of_the_test;
             load_resource(0);
         },
         "there is not enough memory"},
        {"a 1001st block", sound_file,
         [] {
             // The index already holds one slot, so the loop starts at 1 and adds 999 blocks to
             // fill all 1000. The next request is the one that fails.
             open();
             for (int i = 1; i < block_slot_count; ++i) alloc_block(16);
             alloc_block(16);
         },
         "more than 1000 memory blocks are needed"},
    };

    // A recognisable value for interrupt vector 1Ch, which must be back in place after the program
    // ends. Vectors take 4 bytes each, so it lies at 0000:0070h.
    const pc::FarPtr before_game{0x1234, 0x5678};
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        // The directory outlives the machine, so the last row's file has to be removed by hand.
        // The vector is written after power-on because the new machine starts with its own memory.
        power_on();
        std::filesystem::remove(drive.path() + "/KPX_AIRD.DB");
        if (damage.file) drive.write(damage.file());
        std::memcpy(pc::host_ptr({0x1C * 4, 0}), &before_game, sizeof before_game);
        blocks_of_the_test = 0;

        testing::internal::CaptureStderr();
        // The fault ends the program from inside damage.run(), yet control comes back here with
        // the exit code, so the machine can still be examined.
        const int exit_code = run_as_program<program_globals>([&] {
            set_governor_from_count(131'072);
            damage.run();
        });
        const std::string standard_error = testing::internal::GetCapturedStderr();

        expect_clean_end(exit_code, standard_error, damage.fault);
        EXPECT_EQ(block_count, 0);
        // Zero in all rows but the full heap, where the test's own blocks remain.
        EXPECT_EQ(pc::far_heap_blocks_in_use(), blocks_of_the_test) << "every block of the table freed";
        pc::FarPtr vector;
        std::memcpy(&vector, pc::host_ptr({0x1C * 4, 0}), sizeof vector);
        EXPECT_EQ(vector, before_game) << "the tick handler removed";
        EXPECT_FALSE(pc::speaker_state().data) << "the speaker silent";
        EXPECT_FALSE(pc::speaker_state().gate);
    }
}

}  // namespace
