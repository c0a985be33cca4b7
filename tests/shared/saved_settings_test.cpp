#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "host/shared/saved_settings.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed after it.
class SavedSettings : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("saved_settings_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    void write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder_;
};

TEST_F(SavedSettings, ReadsOnlyAWholeVolumeLineInRange) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"volume 6\n", 6},
        {"volume 0\n", 0},
        {"volume 10", 10},
        {"volume 11\n", 8},
        {"volume -1\n", 8},
        {"volume 6x\n", 8},
        {"volume 6 7\n", 8},
        {"volume\n", 8},
        {"loudness 6\n", 8},
        {"", 8},
        {"\x7f" "ELF\x01\x02\x00\x00volume 6", 8},
        {"volume 99999999999999999999\n", 8},
        {"colour blue\nvolume 4\n", 4},
        {"volume 4\nvolume 5\n", 4},
    };
    const fs::path file = folder_ / "settings";
    for (const auto& c : cases) {
        write(file, c.text);
        EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, c.expected) << '"' << c.text << '"';
    }
}

// Only a whole "quit-question off" line turns the question off; anything else asks.
TEST_F(SavedSettings, OnlyAWholeOffLineTurnsTheQuitQuestionOff) {
    const struct {
        const char* text;
        bool asks;
    } cases[] = {
        {"quit-question off\n", false},
        {"volume 4\nquit-question off", false},
        {"quit-question on\n", true},
        {"quit-question offf\n", true},
        {"quit-question off now\n", true},
        {"quit-question\n", true},
        {"quit-questions off\n", true},
        {"", true},
        {"quit-question on\nquit-question off\n", true},
    };
    const fs::path file = folder_ / "settings";
    EXPECT_TRUE(host_shared::saved_settings(file, 8, 10).quit_question);
    for (const auto& c : cases) {
        write(file, c.text);
        EXPECT_EQ(host_shared::saved_settings(file, 8, 10).quit_question, c.asks) << '"' << c.text << '"';
    }
}

// The play-time limit is one of the limits a parent chooses from, or none.
TEST_F(SavedSettings, ReadsOnlyAPlayTimeLimitOfTheChoices) {
    const struct {
        const char* text;
        int minutes;
    } cases[] = {
        {"play-time 30\n", 30},
        {"volume 4\nplay-time 60", 60},
        {"play-time 15\nplay-time 45\n", 15},
        {"play-time 20\n", 0},
        {"play-time -15\n", 0},
        {"play-time 30 minutes\n", 0},
        {"play-time 99999999999999999999\n", 0},
        {"play-time\n", 0},
        {"", 0},
    };
    const fs::path file = folder_ / "settings";
    for (const auto& c : cases) {
        write(file, c.text);
        EXPECT_EQ(host_shared::saved_settings(file, 8, 10).play_time_minutes, c.minutes) << '"' << c.text << '"';
    }
}

// Whatever stands in the settings' place gives the default at once, and the next save
// puts a plain file there without writing through a link, at either name.
TEST_F(SavedSettings, AnythingButAPlainFileGivesTheDefaultAndIsNeverWrittenThrough) {
    const fs::path file = folder_ / "settings", precious = folder_ / "precious";
    const struct {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"nothing", [] {}},
        {"a pipe", [&] { ::mkfifo(file.c_str(), 0600); }},
        {"a link to a file", [&] { fs::create_symlink(precious, file); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a gigabyte without a newline",
         [&] {
             write(file, "volume 3");
             fs::resize_file(file, std::uintmax_t(1) << 30);
         }},
        {"a link at the temporary name", [&] { fs::create_symlink(precious, folder_ / "settings.new"); }},
    };
    ::alarm(20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        fs::remove(folder_ / "settings.new");
        write(precious, "volume 3\n");
        c.arrange();
        EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 8);
        EXPECT_TRUE(host_shared::save_volume(file, 6));
        EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 6);
        EXPECT_EQ(read(precious), "volume 3\n");
    }
    ::alarm(0);
    fs::create_directory(folder_ / "folder");
    EXPECT_EQ(host_shared::saved_settings(folder_ / "folder", 8, 10).volume, 8);
    EXPECT_FALSE(host_shared::save_volume(folder_ / "folder", 6));
    EXPECT_EQ(host_shared::saved_settings({}, 8, 10).volume, 8);
}

// Settings of a later version stay; damaged lines go.
TEST_F(SavedSettings, KeepsTheOtherSettingsAndDropsDamage) {
    const fs::path file = folder_ / "settings";
    write(file, std::string("colour blue\nvolume 3\n\x01\x02junk\n\nvolume 9\nlater  key\t5"));
    ASSERT_TRUE(host_shared::save_volume(file, 6));
    EXPECT_EQ(read(file), "volume 6\ncolour blue\nlater  key\t5\n");
}

TEST_F(SavedSettings, KeepsTheVolumeInANewFolderAndOverwritesIt) {
    const fs::path file = folder_ / "config" / "sunny-jet" / "settings";
    ASSERT_TRUE(host_shared::save_volume(file, 3));
    EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 3);
    ASSERT_TRUE(host_shared::save_volume(file, 0));
    EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 0);
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST_F(SavedSettings, AnUnwritablePlaceIsRefusedQuietly) {
    // A plain file where the folder should be, and a folder without write permission.
    write(folder_ / "plain", "x");
    EXPECT_FALSE(host_shared::save_volume(folder_ / "plain" / "sunny-jet" / "settings", 3));
    EXPECT_FALSE(host_shared::save_volume({}, 3));
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    write(locked / "settings", "volume 5\n");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(host_shared::save_volume(locked / "settings", 3));
        EXPECT_EQ(host_shared::saved_settings(locked / "settings", 8, 10).volume, 5);
    }
}

TEST(SettingsFile, XdgConfigHomeFirstThenHome) {
    const auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    const char* kept_config = std::getenv("XDG_CONFIG_HOME");
    const char* kept_home = std::getenv("HOME");
    const std::string config = kept_config ? kept_config : "", home = kept_home ? kept_home : "";
    const struct {
        const char* config;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/c", "/h", "/c/sunny-jet/settings"},
        {"", "/h", "/h/.config/sunny-jet/settings"},
        {"relative/c", "/h", "/h/.config/sunny-jet/settings"},
        {nullptr, "/h", "/h/.config/sunny-jet/settings"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        EXPECT_EQ(host_shared::settings_file(), fs::path(c.expected)) << (c.config ? c.config : "(none)");
    }
    set("XDG_CONFIG_HOME", kept_config ? config.c_str() : nullptr);
    set("HOME", kept_home ? home.c_str() : nullptr);
}

}  // namespace
