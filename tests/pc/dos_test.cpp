#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/headless/headless_host.h"
#include "pc/cost_table.h"
#include "pc/dos_services.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/software_interrupt.h"

namespace {

using pc::RegisterSet;

struct DosCall {
    RegisterSet regs;
    uint16_t flags;
};

DosCall dos(RegisterSet regs) {
    const uint16_t flags = pc::system_interrupt(0x21, regs, regs);
    return {regs, flags};
}

uint8_t console_input() { return pc::low_byte(dos({.ax = 0x0600, .dx = 0x00FF}).regs.ax); }

TEST(Keyboard, ExtendedKeysTakeTwoReadsAndTheBufferHoldsFifteen) {
    headless::HeadlessHost host;
    EXPECT_EQ(console_input(), 0) << "nothing waiting";
    EXPECT_TRUE(pc::press_key('h', 0x23));
    const auto up = headless::key_by_name("UP");
    ASSERT_TRUE(up);
    EXPECT_TRUE(pc::press_key(up->character, up->scan_code));
    EXPECT_EQ(console_input(), 'h');
    EXPECT_EQ(console_input(), 0);
    EXPECT_EQ(console_input(), 72);
    EXPECT_EQ(console_input(), 0);

    for (int i = 0; i < 15; ++i) EXPECT_TRUE(pc::press_key(uint8_t('a' + i), 0));
    EXPECT_FALSE(pc::press_key('z', 0)) << "a full buffer drops the new key";
    // 0Ch with AL=06h empties the buffer, then reads once more.
    EXPECT_EQ(pc::low_byte(dos({.ax = 0x0C06, .dx = 0x00FF}).regs.ax), 0);
    EXPECT_EQ(pc::keys_waiting(), 0u);

    // An extended key whose 00h has been read leaves its scan code waiting; the flush
    // drops that too.
    EXPECT_TRUE(pc::press_key(up->character, up->scan_code));
    EXPECT_EQ(console_input(), 0);
    EXPECT_EQ(pc::low_byte(dos({.ax = 0x0C06, .dx = 0x00FF}).regs.ax), 0);
    EXPECT_EQ(console_input(), 0);
}

TEST(Keyboard, NamedKeysGiveTheCodesOfAUsPc) {
    struct Case {
        const char* name;
        uint8_t character, scan;
    };
    for (const Case& c : {Case{"ENTER", 13, 0x1C}, Case{"ESC", 27, 1}, Case{"F1", 0, 59}, Case{"F2", 0, 60},
                          Case{"PGUP", 0, 73}, Case{"ALT+F5", 0, 108}, Case{"ALT+L", 0, 0x26},
                          Case{"CTRL+C", 3, 0}, Case{"CTRL+LEFT", 0, 0x73}, Case{";", ';', 0}}) {
        const auto key = headless::key_by_name(c.name);
        ASSERT_TRUE(key) << c.name;
        EXPECT_EQ(key->character, c.character) << c.name;
        if (c.character == 0) {
            EXPECT_EQ(key->scan_code, c.scan) << c.name;
        }
    }
    EXPECT_FALSE(headless::key_by_name("NOSUCHKEY"));
}

class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("pc_dos_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "SMALL.DAT", std::ios::binary) << "0123456789ABCDEF";
        host_ = std::make_unique<headless::HeadlessHost>(pc::MachineConfig{.drive_directory = dir_.string()});
    }
    void TearDown() override {
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    // Puts a name in memory and opens it; returns the call's result.
    DosCall open(const char* name) {
        std::strcpy(reinterpret_cast<char*>(pc::host_ptr({0x100, 0x1000})), name);
        return dos({.ax = 0x3D00, .dx = 0x100, .ds = 0x1000});
    }
    std::filesystem::path dir_;
    std::unique_ptr<headless::HeadlessHost> host_;
};

TEST_F(DosFiles, OpenReadSeekAndCloseASmallFile) {
    const DosCall opened = open("SMALL.DAT");
    ASSERT_FALSE(opened.flags & pc::carry_flag);
    const uint16_t handle = opened.regs.ax;

    const DosCall read = dos({.ax = 0x3F00, .bx = handle, .cx = 4, .dx = 0x200, .ds = 0x1000});
    EXPECT_EQ(read.regs.ax, 4);
    EXPECT_EQ(std::memcmp(pc::host_ptr({0x200, 0x1000}), "0123", 4), 0);

    const DosCall seek = dos({.ax = 0x4200, .bx = handle, .cx = 0, .dx = 10});
    EXPECT_EQ(seek.regs.ax, 10);
    const DosCall tail = dos({.ax = 0x3F00, .bx = handle, .cx = 100, .dx = 0x200, .ds = 0x1000});
    EXPECT_EQ(tail.regs.ax, 6) << "a read past the end gives what is there";
    EXPECT_EQ(std::memcmp(pc::host_ptr({0x200, 0x1000}), "ABCDEF", 6), 0);

    EXPECT_FALSE(dos({.ax = 0x3E00, .bx = handle}).flags & pc::carry_flag);
    const DosCall again = dos({.ax = 0x3E00, .bx = handle});
    EXPECT_TRUE(again.flags & pc::carry_flag);
    EXPECT_EQ(again.regs.ax, 6) << "invalid handle";
}

TEST_F(DosFiles, AnEmptyFileReadsAsNothing) {
    std::ofstream(dir_ / "EMPTY.DAT", std::ios::binary);
    const DosCall opened = open("EMPTY.DAT");
    ASSERT_FALSE(opened.flags & pc::carry_flag);
    const DosCall read = dos({.ax = 0x3F00, .bx = opened.regs.ax, .cx = 2, .dx = 0x200, .ds = 0x1000});
    EXPECT_FALSE(read.flags & pc::carry_flag);
    EXPECT_EQ(read.regs.ax, 0);
}

TEST_F(DosFiles, MissingFilesAndPathsAreErrorsTheDosWay) {
    struct Case {
        const char* name;
        uint16_t error;
    };
    for (const Case& c : {Case{"MISSING.DAT", 2}, Case{"../SMALL.DAT", 3}, Case{"/etc/passwd", 3},
                          Case{"C:SMALL.DAT", 3}, Case{"..", 3}}) {
        const DosCall opened = open(c.name);
        EXPECT_TRUE(opened.flags & pc::carry_flag) << c.name;
        EXPECT_EQ(opened.regs.ax, c.error) << c.name;
    }
    std::strcpy(reinterpret_cast<char*>(pc::host_ptr({0x100, 0x1000})), "SMALL.DAT");
    const DosCall for_writing = dos({.ax = 0x3D02, .dx = 0x100, .ds = 0x1000});
    EXPECT_TRUE(for_writing.flags & pc::carry_flag) << "files open for reading only";
}

TEST_F(DosFiles, OnlyRegularFilesOpenAndNothingWaits) {
    ASSERT_EQ(::mkfifo((dir_ / "FIFO.DAT").c_str(), 0600), 0);
    std::filesystem::create_directory(dir_ / "DIR.DAT");
    std::filesystem::create_symlink("/dev/zero", dir_ / "ZERO.DAT");
    std::filesystem::create_symlink(dir_ / "SMALL.DAT", dir_ / "LINK.DAT");
    for (const char* name : {"FIFO.DAT", "DIR.DAT", "ZERO.DAT"}) {
        const DosCall opened = open(name);
        EXPECT_TRUE(opened.flags & pc::carry_flag) << name;
        EXPECT_EQ(opened.regs.ax, 5) << name << ": access denied";
    }
    EXPECT_EQ(pc::open_file_count(), 0u);
    const DosCall link = open("LINK.DAT");
    EXPECT_FALSE(link.flags & pc::carry_flag) << "a link to a regular file is that file";
}

TEST_F(DosFiles, AHugeFileIsReadWhereAsked) {
    constexpr uint32_t size = uint32_t(1) << 31;
    {
        std::ofstream out(dir_ / "HUGE.DAT", std::ios::binary);
        out.seekp(size - 4);
        out << "WXYZ";
    }
    const DosCall opened = open("HUGE.DAT");
    ASSERT_FALSE(opened.flags & pc::carry_flag);
    const uint16_t handle = opened.regs.ax;
    const DosCall end = dos({.ax = 0x4202, .bx = handle, .cx = 0, .dx = 0});
    EXPECT_EQ(uint32_t(end.regs.dx) << 16 | end.regs.ax, size);
    dos({.ax = 0x4202, .bx = handle, .cx = 0xFFFF, .dx = 0xFFFE});
    const DosCall read = dos({.ax = 0x3F00, .bx = handle, .cx = 8, .dx = 0x200, .ds = 0x1000});
    EXPECT_EQ(read.regs.ax, 2);
    EXPECT_EQ(std::memcmp(pc::host_ptr({0x200, 0x1000}), "YZ", 2), 0);
    // A guard against reading the file whole, not a measurement.
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    EXPECT_LT(size_t(usage.ru_maxrss) * 1024, size_t(400) << 20);
}

// Files come from a fast hard disk's buffers: a fraction of a millisecond a call plus the
// bytes moved. The console keeps a slow pace, which the entry field's tune tempo rests on.
TEST_F(DosFiles, FileCallsAreFastAndConsoleCallsKeepTheirPace) {
    const auto lasts = [](const std::function<void()>& call) {
        const pc::Nanoseconds start = pc::virtual_now();
        call();
        return pc::virtual_now() - start;
    };
    uint16_t handle = 0;
    struct Case {
        const char* name;
        std::function<void()> call;
        pc::Nanoseconds at_least, at_most;
    };
    const pc::Nanoseconds ms = 1'000'000;
    for (const Case& c : {Case{"open", [&] { handle = open("SMALL.DAT").regs.ax; }, 0, ms / 2},
                          Case{"read 16 bytes", [&] { dos({.ax = 0x3F00, .bx = handle, .cx = 16, .dx = 0x200, .ds = 0x1000}); }, 0, ms / 2},
                          Case{"seek", [&] { dos({.ax = 0x4200, .bx = handle, .cx = 0, .dx = 0}); }, 0, ms / 2},
                          Case{"close", [&] { dos({.ax = 0x3E00, .bx = handle}); }, 0, ms / 2},
                          Case{"console input", [] { console_input(); }, 3 * ms, 4 * ms},
                          Case{"flush and console input", [] { dos({.ax = 0x0C06, .dx = 0x00FF}); }, 3 * ms, 4 * ms}}) {
        const pc::Nanoseconds took = lasts(c.call);
        EXPECT_GE(took, c.at_least) << c.name;
        EXPECT_LE(took, c.at_most) << c.name;
    }
    ASSERT_EQ(open("SMALL.DAT").regs.ax, handle);
    const pc::Nanoseconds empty_read = lasts([&] { dos({.ax = 0x3F00, .bx = handle, .cx = 0, .dx = 0x200, .ds = 0x1000}); });
    const pc::Nanoseconds full_read = lasts([&] { dos({.ax = 0x3F00, .bx = handle, .cx = 16, .dx = 0x200, .ds = 0x1000}); });
    EXPECT_EQ(full_read - empty_read, 16 * pc::cost_profile().memory_byte) << "the bytes moved";
}

}  // namespace
