#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "pc/dos_services.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "pc/memory.h"
#include "pc/program.h"
#include "resources/block_table.h"
#include "tests/game/autopilot.h"

// A data file whose picture does not fit its role ends the game before that picture is
// drawn, with a message naming the file and the resource.
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_word(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

// The built data file with one resource replaced by a picture record, stored unpacked,
// whose header says width x height and byte_count and whose block holds `size` bytes
// (the header cut short when size is below 6).
Bytes with_picture(int number, int16_t width, int16_t height, uint16_t byte_count, uint16_t size) {
    Bytes file = read_file(SUNNY_JET_DATA_FILE);
    const size_t entry = 2 + 8 * size_t(number);
    Bytes record(std::max<size_t>(size, 6), 0x55);
    put_word(record, 0, uint16_t(width));
    put_word(record, 2, uint16_t(height));
    put_word(record, 4, byte_count);
    record.resize(size);
    put_word(file, entry, size);
    put_word(file, entry + 2, size);
    const uint32_t offset = uint32_t(file.size());
    put_word(file, entry + 4, uint16_t(offset));
    put_word(file, entry + 6, uint16_t(offset >> 16));
    file.insert(file.end(), record.begin(), record.end());
    return file;
}

Bytes with_picture(int number, int16_t width, int16_t height) {
    const uint16_t byte_count = uint16_t(width * height);
    return with_picture(number, width, height, byte_count, uint16_t(6 + byte_count));
}

// The text mode screen's first line, as characters.
std::string text_screen() {
    std::string text;
    for (int cell = 0; cell < 160; ++cell) text += char(pc::peek_byte({uint16_t(2 * cell), pc::video_segment}));
    return text;
}

TEST(PictureChecks, APictureThatDoesNotFitItsRoleEndsTheGameNamingTheFileAndTheResource) {
    struct Case {
        const char* what;
        int number;
        Bytes file;
        const char* fault;
    };
    const Case cases[] = {
        {"start picture one row short", 14, with_picture(14, 80, 199), "resource 14 (the start picture) is not 80 x 200"},
        {"plane over 444 bytes", 15, with_picture(15, 12, 40),
         "resource 15 (a plane picture) is not a sprite of 64 to 444 pixel bytes within the play field"},
        {"plane wider than the play field", 16, with_picture(16, 71, 1),
         "resource 16 (a plane picture) is not a sprite of 64 to 444 pixel bytes within the play field"},
        {"plane under 64 bytes", 15, with_picture(15, 7, 9),
         "resource 15 (a plane picture) is not a sprite of 64 to 444 pixel bytes within the play field"},
        {"plane mask of another size", 17, with_picture(17, 10, 16), "resource 17 (a mask) is not the size of its sprite"},
        {"rising object over 144 bytes", 19, with_picture(19, 6, 25),
         "resource 19 (a rising object's picture) is not a sprite of 64 to 144 pixel bytes within the play field"},
        {"falling object over 224 bytes", 32, with_picture(32, 6, 38),
         "resource 32 (a falling object's picture) is not a sprite of 64 to 224 pixel bytes within the play field"},
        {"lightning mask of another size", 38, with_picture(38, 3, 63), "resource 38 (a mask) is not the size of its sprite"},
        {"strip two bytes wide", 64, with_picture(64, 2, 112), "resource 64 (a scenery strip) is not 1 x 112"},
        {"last strip one row short", 833, with_picture(833, 1, 111), "resource 833 (a scenery strip) is not 1 x 112"},
        {"standing passenger past the right edge", 45, with_picture(45, 36, 8),
         "resource 45 (a passenger picture) would be drawn off the screen"},
        {"boarding passenger past the bottom", 52, with_picture(52, 8, 57),
         "resource 52 (a passenger picture) would be drawn off the screen"},
        {"header larger than its block", 15, with_picture(15, 11, 16, 176, 100),
         "resource 15 (a plane picture) does not hold width x height pixel bytes"},
        {"byte count not width x height", 21, with_picture(21, 6, 24, 100, 150),
         "resource 21 (a mask) does not hold width x height pixel bytes"},
        {"too short for a header", 27, with_picture(27, 0, 0, 0, 4), "resource 27 (a falling object's picture) is too short to be a picture"},
    };
    const fs::path directory = fs::temp_directory_path() / ("sunny_jet_game_checks_" + std::to_string(getpid()));
    fs::create_directories(directory);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(directory / "KPX_AIRD.DB", std::ios::binary)
            .write(reinterpret_cast<const char*>(c.file.data()), std::streamsize(c.file.size()));
        pc::MachineConfig config = game_test::game_config();
        config.drive_directory = directory.string();
        headless::HeadlessHost host(config);
        game_test::Autopilot pilot(host);
        pilot.form_answers = {{"a", "ENTER", "1", "ENTER", "n", "ENTER"}};
        host.stop_after(600'000'000'000);

        testing::internal::CaptureStderr();
        const int code = pc::run_program(game::game_program());
        const std::string standard_error = testing::internal::GetCapturedStderr();

        const std::string message = std::string("Cannot use KPX_AIRD.DB: ") + c.fault + ".";
        EXPECT_EQ(code, 1);
        EXPECT_EQ(standard_error, message + "\r\n");
        EXPECT_EQ(text_screen().substr(0, message.size()), message);
        EXPECT_EQ(pc::open_file_count(), 0u);
        EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
        EXPECT_EQ(game::block_count, 0);
    }
    fs::remove_all(directory);
}

}  // namespace
