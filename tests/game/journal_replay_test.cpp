// A game's journal, recorded by the headless host from a script of keys, stick moves and
// buttons at times and before polls, replays on a fresh machine with the same video
// memory at every frame and the same port record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_main.h"
#include "host/headless/headless_host.h"
#include "host/shared/journal.h"
#include "pc/machine_readings.h"
#include "tests/support/data_directory.h"

namespace {

using pc::Nanoseconds;

constexpr Nanoseconds ms = 1'000'000;
constexpr Nanoseconds run_length = 40'000 * ms;
constexpr Nanoseconds frame = 50 * ms;

// What a run showed and sounded: a digest of video memory and the CGA's registers at
// every frame of virtual time, and every port write.
struct Seen {
    std::vector<uint64_t> frames;
    std::vector<pc::PortWrite> writes;
};

uint64_t display_digest() {
    uint64_t digest = host_shared::data_file_digest({reinterpret_cast<const char*>(pc::video_memory().data()), pc::video_memory_size});
    return digest ^ (uint64_t(pc::cga_mode_register()) << 56) ^ (uint64_t(pc::cga_colour_register()) << 48);
}

void watch_frames(headless::HeadlessHost& host, Seen& seen, Nanoseconds at) {
    host.at_time(at, [&host, &seen, at] {
        seen.frames.push_back(display_digest());
        if (at + frame < run_length) watch_frames(host, seen, at + frame);
    });
}

Seen run(headless::HeadlessHost& host) {
    Seen seen;
    watch_frames(host, seen, frame);
    host.stop_after(run_length, 0);
    pc::run_program(game::game_program());
    seen.writes = host.port_writes();
    return seen;
}

bool same_write(const pc::PortWrite& a, const pc::PortWrite& b) { return a.time == b.time && a.port == b.port && a.value == b.value; }

const pc::MachineConfig recorded_machine{.start_tick_count = 654'321, .drive_directory = test_support::data_directory()};

// The name and level typed at once, the joystick answered, then the stick and keys in
// flight, some at times between syncs and some just before a poll.
std::string recorded_journal(Seen& seen) {
    headless::HeadlessHost host(recorded_machine);
    host.start_journal({&game::game_program()});
    for (const char* key : {"J", "O", "ENTER", "2", "ENTER", "Y", "ENTER"}) host.key_at_time(0, key);
    for (Nanoseconds t = 9'000 * ms; t < 30'000 * ms; t += 1'337 * ms) {
        host.stick_at_time(t, {{uint32_t(t / ms % 100'000), uint32_t((t / 7) / ms % 100'000)}, {(t / ms) % 3 == 0, false}});
    }
    for (uint64_t poll = 400; poll < 900; poll += 97) host.key_before_poll(poll, "ENTER");
    host.key_at_time(33'333 * ms + 17, "UP");
    seen = run(host);
    return host.journal();
}

TEST(JournalReplay, AHeadlessJournalReplaysFrameForFrameAndWriteForWrite) {
    Seen recorded;
    const std::string bytes = recorded_journal(recorded);
    const auto reading = host_shared::read_journal(bytes, host_shared::journal_reader(recorded_machine.drive_directory));
    ASSERT_TRUE(reading.journal) << reading.message;
    ASSERT_GT(reading.journal->records.size(), 20u);

    headless::HeadlessHost host(headless::journal_config(reading.journal->start, recorded_machine.drive_directory));
    host.replay(*reading.journal);
    const Seen replayed = run(host);
    ASSERT_EQ(replayed.frames.size(), recorded.frames.size());
    for (size_t i = 0; i < recorded.frames.size(); ++i) ASSERT_EQ(replayed.frames[i], recorded.frames[i]) << "frame " << i;
    EXPECT_TRUE(std::equal(replayed.writes.begin(), replayed.writes.end(), recorded.writes.begin(), recorded.writes.end(), same_write));
}

}  // namespace

namespace {

// An action due by the run's limit happens even where the machine's sync comes past the
// limit: a replay's check of the frame at a journal's very end is taken, as the page and
// the window take it. The limits fall between and on instruction boundaries.
TEST(HeadlessHost, RunsWhatIsDueByTheLimitBeforeItStops) {
    std::vector<Nanoseconds> missed;
    for (Nanoseconds limit = 2'000 * ms; limit < 2'000 * ms + 40'000; limit += 997) {
        headless::HeadlessHost host(recorded_machine);
        bool done = false;
        host.at_time(limit, [&done] { done = true; });
        host.stop_after(limit, 0);
        pc::run_program(game::game_program());
        if (!done) missed.push_back(limit);
    }
    EXPECT_TRUE(missed.empty()) << testing::PrintToString(missed);
}

}  // namespace
