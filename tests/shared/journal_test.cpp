// The journal's bytes: what is written reads back the same; what is foreign, damaged or
// hostile is refused with words and nothing else; a cut tail reads up to its last whole
// record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shared/journal.h"

namespace {

using host_shared::Journal;
using host_shared::JournalRecord;
using Kind = JournalRecord::Kind;

const host_shared::JournalReader here{"1.0.0", 0x1234'5678'9ABC'DEF0ull};
const host_shared::JournalStart start{"1.0.0", "intro+game", 0x10'0000, here.data_digest};

// A small journal of every kind of record, with the byte offsets where each record ends.
struct Written {
    std::string bytes;
    std::vector<size_t> record_ends;
};
const std::vector<JournalRecord> records{
    {.time = 3'000'000'000, .kind = Kind::key, .key = {'b', 0}},
    {.time = 3'000'000'000, .kind = Kind::key, .at_poll = true, .key = {0, 72}},
    {.time = 4'000'000'000, .kind = Kind::mark},
    {.time = 4'500'000'123, .kind = Kind::stick, .stick = {{0, 100'000}, {true, false}}},
    {.time = 90'000'000'000'000, .kind = Kind::stick, .at_poll = true, .stick = {{50'000, 49'999}, {false, true}}},
};
Written written() {
    Written out{host_shared::journal_header(start), {}};
    pc::Nanoseconds previous = 0;
    for (const JournalRecord& record : records) {
        out.bytes += host_shared::journal_record(record, previous);
        out.record_ends.push_back(out.bytes.size());
        previous = record.time;
    }
    return out;
}

TEST(Journal, ReadsBackWhatWasWritten) {
    const auto reading = host_shared::read_journal(written().bytes, here);
    ASSERT_TRUE(reading.journal) << reading.message;
    EXPECT_EQ(reading.message, "");
    EXPECT_EQ(reading.journal->start, start);
    EXPECT_EQ(reading.journal->records, records);
    EXPECT_EQ(reading.journal->end(), records.back().time);
}

// Refused, with these words in the message.
TEST(Journal, RefusesWhatItCannotReplayAndSaysWhy) {
    const std::string whole = written().bytes;
    const auto with_start = [](host_shared::JournalStart changed) { return host_shared::journal_header(changed); };
    struct Case {
        const char* what;
        std::string bytes;
        const char* words;
    };
    std::string other_format = whole;
    other_format[8] = 2;
    std::string flipped_record = whole;
    flipped_record[whole.size() - 3] ^= 0x10;
    std::string wrong_kind = host_shared::journal_header(start) + host_shared::journal_record({.time = 5}, 0);
    wrong_kind[wrong_kind.size() - 2] = 7;
    const Case cases[] = {
        {"nothing", "", "no Sunny Jet journal"},
        {"a picture", "\x89PNG\r\n\x1a\n and more", "no Sunny Jet journal"},
        {"another format", other_format, "format 2"},
        {"another data file", with_start({"1.0.0", "game", 7, 0x99}), "another data file"},
        {"a version whose machine differs", with_start({"0.9.0", "game", 7, here.data_digest}), "0.9.0"},
        {"no programs", with_start({"1.0.0", "", 7, here.data_digest}), "header does not hold together"},
        {"a clock past midnight", with_start({"1.0.0", "game", 0x1800B0, here.data_digest}), "header does not hold together"},
        {"a header cut short", whole.substr(0, 20), "cut short in its header"},
        {"a flipped bit in a record", flipped_record, "damaged"},
        {"a record of no kind", wrong_kind, "damaged"},
        {"a time that overflows", host_shared::journal_header(start) + host_shared::journal_record({.time = ~0ull}, 0) +
                                      host_shared::journal_record({.time = 5}, 0),
         "damaged"},
        {"a stick past its range", host_shared::journal_header(start) + host_shared::journal_record({.kind = Kind::stick, .stick = {{100'001, 0}, {}}}, 0),
         "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reading = host_shared::read_journal(c.bytes, here);
        EXPECT_FALSE(reading.journal);
        EXPECT_NE(reading.message.find(c.words), std::string::npos) << reading.message;
    }
}

// Every single bit flipped anywhere in the journal is found: refused, never read as
// other records.
TEST(Journal, EveryFlippedBitIsRefused) {
    const std::string whole = written().bytes;
    for (size_t at = 0; at < whole.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string damaged = whole;
            damaged[at] = char(damaged[at] ^ (1 << bit));
            const auto reading = host_shared::read_journal(damaged, here);
            EXPECT_FALSE(reading.journal && reading.journal->records == records) << "byte " << at << " bit " << bit;
            EXPECT_FALSE(reading.journal && reading.message.empty()) << "byte " << at << " bit " << bit;
        }
    }
}

// Cut after any byte of its records, a journal reads up to its last whole record, and
// says that it was cut unless the cut fell between two records.
TEST(Journal, ACutTailReadsUpToItsLastWholeRecord) {
    const Written whole = written();
    const size_t header = host_shared::journal_header(start).size();
    for (size_t size = header; size <= whole.bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const auto reading = host_shared::read_journal(whole.bytes.substr(0, size), here);
        ASSERT_TRUE(reading.journal) << reading.message;
        size_t kept = 0;
        while (kept < whole.record_ends.size() && whole.record_ends[kept] <= size) ++kept;
        EXPECT_EQ(reading.journal->records, std::vector<JournalRecord>(records.begin(), records.begin() + long(kept)));
        const bool between = size == header || (kept > 0 && whole.record_ends[kept - 1] == size);
        EXPECT_EQ(reading.message.empty(), between) << reading.message;
    }
}

// A journal of an older version replays where its machine and programs are this one's.
TEST(Journal, AnOlderVersionReplaysWhereTheMachineIsTheSame) {
    EXPECT_TRUE(host_shared::same_machine_version("1.0.0", "1.0.0"));
    EXPECT_TRUE(host_shared::same_machine_version("1.0.0", "1.1.0"));
    EXPECT_FALSE(host_shared::same_machine_version("0.9.0", "1.0.0"));
    EXPECT_FALSE(host_shared::same_machine_version("2.0.0", "1.0.0"));
}

}  // namespace
