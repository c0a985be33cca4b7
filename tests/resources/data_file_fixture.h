#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "pc/dos_services.h"
#include "pc/far_pointer.h"
#include "pc/host_contract.h"
#include "pc/memory.h"
#include "pc/program.h"

// What the loader tests share: data files written by the test into a directory of its
// own, a machine that finds them there, and a way to run a routine that ends the
// program. Nothing here knows which program's build is tested.
namespace resources_test {

using Bytes = std::vector<uint8_t>;

// One resource as the file holds it: its unpacked size and its stored bytes.
struct StoredResource {
    uint16_t unpacked_size;
    Bytes stored;
};

inline void put_word(Bytes& bytes, size_t at, uint16_t value) {
    bytes[at] = uint8_t(value);
    bytes[at + 1] = uint8_t(value >> 8);
}

// The count, the index and the stored bytes one after the other, resource 0 first.
inline Bytes data_file_bytes(const std::vector<StoredResource>& resources) {
    Bytes bytes(2 + 8 * resources.size());
    put_word(bytes, 0, uint16_t(resources.size()));
    for (size_t n = 0; n < resources.size(); ++n) {
        const size_t entry = 2 + 8 * n;
        const uint32_t offset = uint32_t(bytes.size());
        put_word(bytes, entry, resources[n].unpacked_size);
        put_word(bytes, entry + 2, uint16_t(resources[n].stored.size()));
        put_word(bytes, entry + 4, uint16_t(offset));
        put_word(bytes, entry + 6, uint16_t(offset >> 16));
        bytes.insert(bytes.end(), resources[n].stored.begin(), resources[n].stored.end());
    }
    return bytes;
}

inline StoredResource raw(const Bytes& bytes) { return {uint16_t(bytes.size()), bytes}; }

// An 80 x 200 ImageRecord, stored unpacked, whose byte (column, row) is pattern(column, row).
inline Bytes screen_picture(const std::function<uint8_t(int, int)>& pattern, int rows = 200) {
    Bytes bytes(6);
    put_word(bytes, 0, 80);
    put_word(bytes, 2, uint16_t(rows));
    put_word(bytes, 4, uint16_t(80 * rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < 80; ++column) bytes.push_back(pattern(column, row));
    }
    return bytes;
}

// A directory of its own for the data file, removed with the fixture.
class DriveDirectory {
public:
    DriveDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "sunny_jet_resources_XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~DriveDirectory() { std::filesystem::remove_all(path_); }
    DriveDirectory(const DriveDirectory&) = delete;
    DriveDirectory& operator=(const DriveDirectory&) = delete;

    const std::string& path() const { return path_; }
    void write(const Bytes& bytes, const std::string& name = "KPX_AIRD.DB") const {
        std::ofstream out(path_ + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::string path_;
};

// The file name in the program's data segment, as the programs pass it.
inline pc::FarPtr data_file_name() { return pc::reserve_static_text("KPX_AIRD.DB"); }

// Runs body as a program's entry and returns its exit code.
template <pc::GlobalRegistry& (*globals)()>
int run_as_program(std::function<void()> body) {
    static std::function<void()> current;
    current = std::move(body);
    const pc::ProgramImage image{"resource test", [] { current(); }, globals};
    return pc::run_program(image);
}

// A machine just powered on that finds its files in a directory of the test's own, with
// the tested program's globals at their start values.
template <pc::GlobalRegistry& (*globals)()>
class DataFileMachine : public ::testing::Test {
protected:
    DataFileMachine() { power_on(); }
    // Powers the machine on again, fresh, over the same directory.
    void power_on() {
        host.reset();
        host = std::make_unique<headless::HeadlessHost>(pc::MachineConfig{.drive_directory = drive.path()});
        globals().reset_all();
    }

    DriveDirectory drive;
    std::unique_ptr<headless::HeadlessHost> host;
};

inline uint8_t* video() { return pc::host_ptr({0, pc::video_segment}); }
inline uint8_t& screen_byte(int x, int y) { return video()[(y / 2) * 80 + (y % 2) * 0x2000 + x]; }

// The characters of the first text lines, taken from the character bytes of the
// character/attribute pairs.
inline std::string text_screen(size_t cells = 160) {
    std::string text;
    for (size_t i = 0; i < cells; ++i) text.push_back(char(video()[2 * i]));
    return text;
}

// What every clean end over a damaged file leaves: exit code 1, the file closed, text
// mode, and the message naming the file and the fault on standard error and on the
// screen, in light grey on black.
inline void expect_clean_end(int exit_code, const std::string& standard_error, const std::string& fault) {
    const std::string message = "Cannot use KPX_AIRD.DB: " + fault + ".";
    EXPECT_EQ(exit_code, 1);
    EXPECT_EQ(standard_error, message + "\r\n");
    EXPECT_EQ(text_screen(message.size()), message);
    for (size_t i = 0; i < message.size(); ++i) EXPECT_EQ(video()[2 * i + 1], 0x07) << "attribute of cell " << i;
    EXPECT_EQ(pc::peek_byte({pc::bios_video_mode_offset, pc::bios_data_segment}), 2) << "80 x 25 text mode";
    EXPECT_EQ(pc::open_file_count(), 0u);
}

inline Bytes bytes_at(pc::FarPtr p, size_t n) {
    const uint8_t* at = pc::host_ptr(p);
    return {at, at + n};
}

}  // namespace resources_test
