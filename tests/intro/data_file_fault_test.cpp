// The intro with a missing, cut or oversized "KPX_AIRD.DB": it stops cleanly with a
// message that names the file, and an exit code that tells whatever runs the game
// after it to stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "intro_run.h"
#include "pc/cost_table.h"
#include "pc/memory.h"
#include "system/speed_governor.h"
#include "tests/support/data_file_reader.h"

namespace {

namespace fs = std::filesystem;
using data_test::Bytes;
using namespace intro_test;

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void put_word(Bytes& bytes, size_t at, uint32_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

// A well-formed file of 14 unpacked pictures: pictures 0 and 1 a whole screen each,
// the others a single byte, so that the index with the first two is past 30000 bytes.
Bytes oversized_file() {
    const int count = 14;
    Bytes bytes(2 + 8 * count);
    put_word(bytes, 0, count);
    for (int n = 0; n < count; ++n) {
        const int width = n < 2 ? 80 : 1;
        const int height = n < 2 ? 200 : 1;
        const auto size = uint16_t(6 + width * height);
        const size_t entry = 2 + 8 * size_t(n);
        put_word(bytes, entry, size);
        put_word(bytes, entry + 2, size);
        put_word(bytes, entry + 4, uint32_t(bytes.size()));
        put_word(bytes, entry + 6, uint32_t(bytes.size()) >> 16);
        const size_t record = bytes.size();
        bytes.resize(record + size, 0x55);
        put_word(bytes, record, uint32_t(width));
        put_word(bytes, record + 2, uint32_t(height));
        put_word(bytes, record + 4, uint32_t(width * height));
    }
    return bytes;
}

Bytes cut(size_t length) {
    const Bytes& whole = data_test::data_file().bytes;
    return {whole.begin(), whole.begin() + std::ptrdiff_t(length)};
}

// The text on the 80 x 25 screen: the character bytes of its cells.
std::string text_screen() {
    const uint8_t* cells = pc::host_ptr({0, pc::video_segment});
    std::string text;
    for (int cell = 0; cell < 80 * 25; ++cell) text += char(cells[2 * cell]);
    return text;
}

TEST(DataFileFault, EndsCleanlyWithAMessageNamingTheFileAndANonZeroExitCode) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const data_test::Entry& picture_0 = data_test::data_file().index.at(0);
    int case_number = 0;
    for (const Case& c : {
             Case{"missing", [](const fs::path&) {}},
             Case{"cut inside the index", [](const fs::path& file) { write_file(file, cut(100)); }},
             Case{"cut inside picture 0",
                  [&](const fs::path& file) { write_file(file, cut(picture_0.offset + picture_0.stored_size / 2)); }},
             Case{"too big for the arena", [](const fs::path& file) { write_file(file, oversized_file()); }},
             // Refused after the load, between file calls, with the governor's handler on.
             Case{"picture 5 given the index entry of picture 1, too wide for its place",
                  [](const fs::path& file) {
                      Bytes bytes = data_test::data_file().bytes;
                      std::copy_n(bytes.begin() + 2 + 8 * 1, 8, bytes.begin() + 2 + 8 * 5);
                      write_file(file, bytes);
                  }},
         }) {
        // On the fast machine the governor's handler is on the tick when the file is
        // refused, and the refusal must take it off.
        for (const pc::CostProfile* profile : {&pc::standard_profile(), &pc::fast_profile()}) {
            SCOPED_TRACE(std::string(c.what) + " on the " + profile->name + " machine");
            const fs::path directory =
                fs::path(::testing::TempDir()) / ("intro_fault_" + std::to_string(++case_number));
            fs::remove_all(directory);
            fs::create_directories(directory);
            c.make(directory / "KPX_AIRD.DB");

            ::testing::internal::CaptureStderr();
            const IntroRun run = run_intro({.config = {.profile = profile, .drive_directory = directory.string()}});
            const std::string error_output = ::testing::internal::GetCapturedStderr();

            EXPECT_NE(run.exit_code, 0);
            EXPECT_NE(run.exit_code, -1) << "stopped by the host instead of ending";
            EXPECT_NE(error_output.find("KPX_AIRD.DB"), std::string::npos) << error_output;
            EXPECT_EQ(run.bios_video_mode, 2);
            EXPECT_NE(text_screen().find("KPX_AIRD.DB"), std::string::npos);
            EXPECT_TRUE(run.seen.empty());
            EXPECT_EQ(run.open_files, 0u);
            EXPECT_EQ(intro::governor_enabled, profile == &pc::fast_profile() ? 1 : 0);
            EXPECT_TRUE(run.tick_vector_restored);
            fs::remove_all(directory);
        }
    }
}

}  // namespace
