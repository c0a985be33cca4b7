#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/shared/rest_question.h"
#include "host/shared/rest_record.h"

namespace {

namespace fs = std::filesystem;
using host_shared::RestQuestion;
using namespace std::chrono_literals;

// Only the record itself is a rest: anything else where it is kept (cut, grown, another
// file, a link to the record, a folder) is none, so that a fault never keeps a child out.
TEST(RestRecord, OnlyTheExactRecordIsARest) {
    const fs::path folder = fs::temp_directory_path() / ("rest_record_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path kept = folder / "kept";
    {
        std::ofstream(kept, std::ios::binary) << host_shared::rest_record;
    }
    struct Case {
        const char* what;
        std::string bytes;
        bool rest;
    };
    const Case cases[] = {
        {"the record", "sunny-jet rest\n", true},
        {"cut short", "sunny-jet rest", false},
        {"a line more", "sunny-jet rest\n\n", false},
        {"another word", "sunny-jet rust\n", false},
        {"empty", "", false},
        {"a nul inside", std::string("sunny-jet\0rest\n", 15), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = folder / "rest";
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(host_shared::rest_kept(file), c.rest);
        fs::remove(file);
    }
    EXPECT_FALSE(host_shared::rest_kept(folder / "missing"));
    fs::create_symlink(kept, folder / "link");
    EXPECT_FALSE(host_shared::rest_kept(folder / "link"));
    EXPECT_FALSE(host_shared::rest_kept(folder));
    fs::remove_all(folder);
}

// Every sum has two numbers of two digits, and seeds give different sums.
TEST(RestQuestion, AsksASumOfTwoNumbersNewEachTime) {
    std::set<std::pair<int, int>> sums;
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        const RestQuestion question(seed);
        EXPECT_GE(question.first(), RestQuestion::smallest);
        EXPECT_LE(question.first(), RestQuestion::largest);
        EXPECT_GE(question.second(), RestQuestion::smallest);
        EXPECT_LE(question.second(), RestQuestion::largest);
        sums.insert({question.first(), question.second()});
    }
    EXPECT_GT(sums.size(), 40u);
}

// Characters typed (a backspace as '<'), then Enter: whether the answer was right, for
// the answer the sum gives, one off, and typing that goes wrong.
TEST(RestQuestion, OnlyTheSumTypedAndEnterIsRight) {
    const RestQuestion asked(7);
    const std::string sum = std::to_string(asked.first() + asked.second());
    const std::string wrong = std::to_string(asked.first() + asked.second() + 1);
    struct Case {
        std::string what, typed;
        bool right;
    };
    const Case cases[] = {
        {"the sum", sum, true},
        {"one more", wrong, false},
        {"nothing", "", false},
        {"letters are not typed", "x" + sum + "y", true},
        {"a rubbed-out slip", "9<" + sum, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestQuestion question(7);
        for (char typed : c.typed) {
            if (typed == '<') question.rub_out();
            else question.type(typed);
        }
        EXPECT_EQ(question.enter(), c.right);
    }
    // Past three digits nothing more is typed.
    std::uint32_t seed = 0;
    while (RestQuestion(seed).first() + RestQuestion(seed).second() < 100) ++seed;
    RestQuestion long_sum(seed);
    for (char typed : std::to_string(long_sum.first() + long_sum.second()) + "7") long_sum.type(typed);
    EXPECT_TRUE(long_sum.enter());
    // A wrong answer is rubbed out and said so; the right one still answers after it.
    RestQuestion question(7);
    for (char typed : wrong) question.type(typed);
    EXPECT_FALSE(question.enter());
    EXPECT_NE(question.words({}).find("Not right"), std::string::npos);
    for (char typed : sum) question.type(typed);
    EXPECT_TRUE(question.enter());
}

// A hold answers only once it has lasted its time without a let go.
TEST(RestQuestion, AHoldAnswersAfterItsTimeUnbroken) {
    const RestQuestion::Clock::time_point start{};
    RestQuestion question(1);
    EXPECT_FALSE(question.hold(true, start));
    EXPECT_FALSE(question.hold(true, start + RestQuestion::hold_time - 1ms));
    EXPECT_FALSE(question.hold(false, start + RestQuestion::hold_time - 1ms));
    EXPECT_FALSE(question.hold(true, start + RestQuestion::hold_time));
    EXPECT_FALSE(question.hold(true, start + 2 * RestQuestion::hold_time - 1ms));
    EXPECT_TRUE(question.hold(true, start + 2 * RestQuestion::hold_time));
}

}  // namespace
