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

host_shared::SavedSettings with_volume(int step) {
    host_shared::SavedSettings settings;
    settings.volume = step;
    return settings;
}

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

// Each setting of a few choices takes only a whole first line of one of its words;
// anything else gives its default, whatever the other lines hold.
TEST(SettingsText, ReadsEachChoiceOnItsOwn) {
    using host_shared::ColourSet;
    using speaker::Voice;
    const auto changed = [](auto change) {
        host_shared::SavedSettings settings;
        change(settings);
        return settings;
    };
    const host_shared::SavedSettings defaults;
    const auto left = changed([](auto& s) { s.left_handed = true; });
    const auto half = changed([](auto& s) { s.pace = speaker::half_pace; });
    const struct {
        const char* text;
        host_shared::SavedSettings expected;
    } cases[] = {
        {"voice pc\n", changed([](auto& s) { s.voice = Voice::pc; })},
        {"voice soft\n", defaults},
        {"voice PC\n", defaults},
        {"voice pc loud\n", defaults},
        {"voice\n", defaults},
        {"colours protanopia\n", changed([](auto& s) { s.colours = ColourSet::protanopia; })},
        {"colours deuteranopia\nvoice pc", changed([](auto& s) { s.colours = ColourSet::deuteranopia; s.voice = Voice::pc; })},
        {"colours tritanopia\ncolours cga\n", changed([](auto& s) { s.colours = ColourSet::tritanopia; })},
        {"colours blue\n", defaults},
        {"colour tritanopia\n", defaults},
        {"pace 1/2\n", half},
        {"pace 3/4\n", changed([](auto& s) { s.pace = speaker::three_quarter_pace; })},
        {"pace 2/4\n", defaults},
        {"pace 1/0\n", defaults},
        {"pace 0\n", defaults},
        {"pace 1/2\x01\n", defaults},
        {"hand left\n", left},
        {"hand right\nhand left\n", defaults},
        {"hand leftish\n", defaults},
        {"\x7f" "ELF\x01\x02\x00\x00hand left", defaults},
        {"volume 3\nvoice pc\ncolours tritanopia\npace 1/2\nquit-question off\nplay-time 45\nhand left\n",
         {3, Voice::pc, ColourSet::tritanopia, speaker::half_pace, false, 45, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host_shared::settings_in(c.text), c.expected) << '"' << c.text << '"';
    }
}

// What the writer writes reads back as the same settings, and writing over a text of
// other settings replaces its lines instead of adding to them.
TEST(SettingsText, ReadsBackWhatItWrites) {
    using host_shared::ColourSet;
    using speaker::Voice;
    const host_shared::SavedSettings cases[] = {
        {},
        {0, Voice::pc, ColourSet::protanopia, speaker::three_quarter_pace, false, 15, true},
        {10, Voice::soft, ColourSet::deuteranopia, speaker::half_pace, true, 60, false},
        {5, Voice::pc, ColourSet::tritanopia, speaker::real_pace, false, 30, true},
    };
    const std::string other = host_shared::settings_text(cases[1], "later 1\n");
    for (const auto& settings : cases) {
        const std::string text = host_shared::settings_text(settings, other);
        EXPECT_EQ(host_shared::settings_in(text), settings) << text;
        EXPECT_EQ(text, host_shared::settings_text(settings) + "later 1\n");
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
        EXPECT_TRUE(host_shared::save_settings(file, with_volume(6)));
        EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 6);
        EXPECT_EQ(read(precious), "volume 3\n");
    }
    ::alarm(0);
    fs::create_directory(folder_ / "folder");
    EXPECT_EQ(host_shared::saved_settings(folder_ / "folder", 8, 10).volume, 8);
    EXPECT_FALSE(host_shared::save_settings(folder_ / "folder", with_volume(6)));
    EXPECT_EQ(host_shared::saved_settings({}, 8, 10).volume, 8);
}

// Settings of a later version stay; damaged lines go.
TEST_F(SavedSettings, KeepsTheOtherSettingsAndDropsDamage) {
    const fs::path file = folder_ / "settings";
    write(file, std::string("colour blue\nvolume 3\n\x01\x02junk\n\nvolume 9\nlater  key\t5"));
    ASSERT_TRUE(host_shared::save_settings(file, with_volume(6)));
    EXPECT_EQ(read(file), "volume 6\nvoice soft\ncolours cga\npace 1\nquit-question on\nplay-time 0\nhand right\n"
                          "colour blue\nlater  key\t5\n");
}

TEST_F(SavedSettings, KeepsTheVolumeInANewFolderAndOverwritesIt) {
    const fs::path file = folder_ / "config" / "sunny-jet" / "settings";
    ASSERT_TRUE(host_shared::save_settings(file, with_volume(3)));
    EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 3);
    ASSERT_TRUE(host_shared::save_settings(file, with_volume(0)));
    EXPECT_EQ(host_shared::saved_settings(file, 8, 10).volume, 0);
    EXPECT_FALSE(fs::exists(file.string() + ".new"));
}

TEST_F(SavedSettings, AnUnwritablePlaceIsRefusedQuietly) {
    // A plain file where the folder should be, and a folder without write permission.
    write(folder_ / "plain", "x");
    EXPECT_FALSE(host_shared::save_settings(folder_ / "plain" / "sunny-jet" / "settings", with_volume(3)));
    EXPECT_FALSE(host_shared::save_settings({}, with_volume(3)));
    const fs::path locked = folder_ / "locked";
    fs::create_directories(locked);
    write(locked / "settings", "volume 5\n");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() != 0) {
        EXPECT_FALSE(host_shared::save_settings(locked / "settings", with_volume(3)));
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
