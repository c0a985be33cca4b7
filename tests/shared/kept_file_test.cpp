/*
 * Runs the kept-file functions against real files, links, pipes and folders, and checks the
 * result, what is printed to stderr and what is left on disk. The fixture gives each test a fresh
 * folder holding a file named "precious", which links point at and whose text must survive. The
 * table tests arrange one situation at a time under the name "kept", call the function with stderr
 * captured, then compare. The last test needs no folder: it changes environment variables and
 * checks which config and state folders follow from them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "host/shared/kept_file.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed after it. No case may wait: a read or a
// write that blocks (on a pipe) ends the test by the alarm.
class KeptFile : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time in separate
    // processes out of each other's folder. The alarm is set last and its signal, which nothing
    // here handles, ends the whole process after 20 seconds.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("kept_file_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run that had the same process id would otherwise bring its
        // files into this test.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write(folder_ / "precious", "precious");
        ::alarm(20);
    }
    // The alarm is cancelled first, so that it can't go off during the clean-up or in a later test
    // that sets none.
    void TearDown() override {
        ::alarm(0);
        fs::remove_all(folder_);
    }
    // Replaces what the file held, and follows a link if one is there. Static, so the arranging
    // lambdas can call it without capturing the fixture.
    static void write(const fs::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    // A file that can't be opened gives an empty string, the same as an empty file.
    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The names in the folder, links and all.
    std::set<std::string> names() const {
        // Only the folder's own level is listed, by name, so a link to nothing counts too. The set
        // makes comparisons independent of the order in which the folder is read.
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_)) found.insert(entry.path().filename().string());
        return found;
    }
    fs::path folder_;
};

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int lines(const std::string& text) { return int(std::count(text.begin(), text.end(), '\n')); }

// Each case returns the path to read, since some lie outside the test's folder. The largest size
// is itself allowed: with a limit of 5, "12345" is read and "123456" is refused.
TEST_F(KeptFile, ReadsOnlyAPlainFileUpToItsLargestSize) {
    using Arrange = std::function<fs::path(const fs::path&)>;
    // The text is captured by value because the returned function runs later, when this call's
    // argument is gone.
    const auto plain = [](std::string text) {
        return Arrange([text](const fs::path& folder) {
            write(folder / "kept", text);
            return folder / "kept";
        });
    };
    // A relative target is put under the test's folder, so "precious" leads to the file there,
    // while "/dev/zero" is used as it stands.
    const auto link_to = [](fs::path target) {
        return Arrange([target](const fs::path& folder) {
            fs::create_symlink(target.is_absolute() ? target : folder / target, folder / "kept");
            return folder / "kept";
        });
    };
    const struct {
        const char* what;
        Arrange arrange;
        std::size_t largest;
        std::optional<std::string> expected;
    } cases[] = {
        {"a plain file", plain("volume 6\n"), 100, "volume 6\n"},
        {"an empty file", plain(""), 100, ""},
        {"a file of the largest size", plain("12345"), 5, "12345"},
        {"a file one byte too large", plain("123456"), 5, std::nullopt},
        {"a missing file", [](const fs::path& folder) { return folder / "kept"; }, 100, std::nullopt},
        {"a plain file where its folder should be", [](const fs::path& folder) { return folder / "precious" / "kept"; },
         100, std::nullopt},
        {"a link to a plain file", link_to("precious"), 100, std::nullopt},
        {"a link to nothing", link_to("nowhere"), 100, std::nullopt},
        {"a link to /dev/zero", link_to("/dev/zero"), 100, std::nullopt},
        {"/dev/zero", [](const fs::path&) { return fs::path("/dev/zero"); }, 100, std::nullopt},
        {"a folder", [](const fs::path& folder) { return folder; }, 100, std::nullopt},
        {"a pipe",
         [](const fs::path& folder) {
             ::mkfifo((folder / "kept").c_str(), 0600);
             return folder / "kept";
         },
         100, std::nullopt},
        {"a gigabyte without a newline",
         [](const fs::path& folder) {
             write(folder / "kept", "");
             // Growing the file by its size alone avoids writing 1,073,741,824 bytes; the limit
             // for this case is 65,536.
             fs::resize_file(folder / "kept", std::uintmax_t(1) << 30);
             return folder / "kept";
         },
         1 << 16, std::nullopt},
        // A file of /proc says it is empty and is not: only the reading tells its size.
        {"a /proc file larger than it says", [](const fs::path&) { return fs::path("/proc/self/status"); }, 64,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the case before, whether it left a file, a pipe or a link; a link is removed
        // without touching its target.
        fs::remove_all(folder_ / "kept");
        const fs::path file = c.arrange(folder_);
        ::testing::internal::CaptureStderr();
        const std::optional<std::string> got = host_shared::read_kept_file(file, c.largest);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, c.expected);
        // A refusal says so in one line naming the file; a missing file or a good one is
        // read in silence.
        const bool silent = c.expected || !fs::exists(fs::symlink_status(file));
        // The status is taken without following links, so a link to nothing counts as present and
        // must be refused with a line. A path below a plain file counts as missing, so it is
        // silent.
        EXPECT_EQ(lines(said), silent ? 0 : 1) << said;
        if (!silent) {
            EXPECT_NE(said.find(file.string()), std::string::npos) << said;
        }
        EXPECT_EQ(contents(folder_ / "precious"), "precious");
    }
}

// The limit of 1,048,576 bytes leaves ample room, so a reader that trusted the reported size of
// zero would fail here by returning too little.
TEST_F(KeptFile, ReadsAProcFileWholeThoughItSaysItIsEmpty) {
    const std::optional<std::string> got = host_shared::read_kept_file("/proc/self/status", 1 << 20);
    ASSERT_TRUE(got);
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(got->rfind("Name:", 0), 0u) << *got;
}

// Each case lists every name that may remain, so a temporary file left behind fails the test,
// after a refusal as well as after a success. A link already at "kept.new" must stay, which means
// the writer has to get by without that name.
TEST_F(KeptFile, WritesANewFileAndRenamesItNeverThroughALink) {
    const fs::path kept = folder_ / "kept";
    using Arrange = std::function<void(const fs::path&)>;
    const struct {
        const char* what;
        Arrange arrange;
        bool kept_done;
        std::set<std::string> left;  // every name in the folder afterwards
    } cases[] = {
        {"nothing there", [](const fs::path&) {}, true, {"kept", "precious"}},
        {"an old file", [](const fs::path& folder) { write(folder / "kept", "old"); }, true, {"kept", "precious"}},
        {"a link at the kept name",
         [](const fs::path& folder) { fs::create_symlink(folder / "precious", folder / "kept"); }, true,
         {"kept", "precious"}},
        {"a link at the usual temporary name",
         [](const fs::path& folder) { fs::create_symlink(folder / "precious", folder / "kept.new"); }, true,
         {"kept", "kept.new", "precious"}},
        // Created through, a link to nothing would make its target.
        {"a link to nothing at the temporary name",
         [](const fs::path& folder) { fs::create_symlink(folder / "made", folder / "kept.new"); }, true,
         {"kept", "kept.new", "precious"}},
        {"a pipe at the kept name", [](const fs::path& folder) { ::mkfifo((folder / "kept").c_str(), 0600); }, true,
         {"kept", "precious"}},
        {"a folder at the kept name", [](const fs::path& folder) { fs::create_directory(folder / "kept"); }, false,
         {"kept", "precious"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // names() returns a finished set, so removing entries inside the loop doesn't disturb the
        // iteration.
        for (const std::string& name : names()) {
            if (name != "precious") fs::remove_all(folder_ / name);
        }
        c.arrange(folder_);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(host_shared::write_kept_file(kept, "new bytes"), c.kept_done);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(lines(said), c.kept_done ? 0 : 1) << said;
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(contents(folder_ / "precious"), "precious");
        if (c.kept_done) {
            // Looks at the name itself: a link still standing there would fail, even if its target
            // held the new bytes.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept)));
            EXPECT_EQ(contents(kept), "new bytes");
            struct stat status {};
            ASSERT_EQ(::stat(kept.c_str(), &status), 0);
            // The mask drops the file type bits; what remains must be reading and writing for the
            // owner alone.
            EXPECT_EQ(status.st_mode & 0777, 0600u);
        }
    }
}

// The existing folder gets group rights first, so that tightening it by mistake would show. Both
// new levels must be open to the owner alone, while the folder that was already there keeps its
// mode.
TEST_F(KeptFile, MakesMissingFoldersForThePlayerAlone) {
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    const fs::path kept = folder_ / "config" / "sunny-jet" / "kept";
    ASSERT_TRUE(host_shared::write_kept_file(kept, "x"));
    EXPECT_EQ(contents(kept), "x");
    for (const fs::path& made : {folder_ / "config", folder_ / "config" / "sunny-jet"}) {
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    }
    EXPECT_EQ(fs::status(folder_).permissions(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

TEST_F(KeptFile, APlainFileWhereTheFolderShouldBeIsRefusedInOneLine) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(host_shared::write_kept_file(folder_ / "precious" / "kept", "x"));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(said), 1) << said;
    EXPECT_EQ(contents(folder_ / "precious"), "precious");
}

// Removing a name that is already gone counts as success, so the second call returns true in
// silence. A folder is refused with one line even when empty, although std::filesystem::remove
// would delete it.
TEST_F(KeptFile, RemovesALinkNotWhatItPointsAt) {
    fs::create_symlink(folder_ / "precious", folder_ / "kept");
    EXPECT_TRUE(host_shared::remove_kept_file(folder_ / "kept"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "kept")));
    EXPECT_EQ(contents(folder_ / "precious"), "precious");
    EXPECT_TRUE(host_shared::remove_kept_file(folder_ / "kept"));
    fs::create_directory(folder_ / "kept");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(host_shared::remove_kept_file(folder_ / "kept"));
    EXPECT_EQ(lines(::testing::internal::GetCapturedStderr()), 1);
    EXPECT_TRUE(fs::is_directory(folder_ / "kept"));
}

TEST(XdgFolders, AnAbsoluteVariableElseHomeARelativeOneIgnored) {
    // Null removes the variable, while "" sets it to an empty value; the cases tell the two apart.
    const auto set = [](const char* name, const char* value) {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    };
    // One value serves both XDG variables, and each case sets all three variables, so nothing
    // carries over from the case before. With HOME "/h", "relative/x" is passed over and gives
    // "/h/.config" and "/h/.local/state"; with no HOME, or an empty one, there is no folder at
    // all.
    const struct {
        const char* variable;
        const char* home;
        const char* config;
        const char* state;
    } cases[] = {
        {"/x", "/h", "/x", "/x"},
        {"relative/x", "/h", "/h/.config", "/h/.local/state"},
        {"", "/h", "/h/.config", "/h/.local/state"},
        {nullptr, "/h", "/h/.config", "/h/.local/state"},
        {"relative/x", nullptr, nullptr, nullptr},
        {nullptr, "", nullptr, nullptr},
    };
    const auto expected = [](const char* folder) { return folder ? std::optional<fs::path>(folder) : std::nullopt; };
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so an absent variable is named
        // "(none)" instead.
        SCOPED_TRACE(std::string(c.variable ? c.variable : "(none)") + ", HOME " + (c.home ? c.home : "(none)"));
        set("XDG_CONFIG_HOME", c.variable);
        set("XDG_STATE_HOME", c.variable);
        set("HOME", c.home);
        EXPECT_EQ(host_shared::config_home(), expected(c.config));
        EXPECT_EQ(host_shared::state_home(), expected(c.state));
    }
}

}  // namespace
