// The two title animations, watched from the virtual clock as they run on the file the
// build made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "data_file_reader.h"
#include "host/headless/headless_host.h"
#include "intro/title_animations.h"
#include "intro/title_tunes.h"
#include "intro_run.h"
#include "pc/clock.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/program.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/tune_player.h"
#include "tests/graphics/screen_fixture.h"

namespace {

using namespace intro;
using data_test::Image;
using graphics_test::screen_byte;
using pc::Nanoseconds;

constexpr Nanoseconds millisecond = 1'000'000;

const Image& picture(int n) {
    static std::vector<Image> pictures = [] {
        std::vector<Image> all;
        for (int i = 0; i < 14; ++i) all.push_back(data_test::data_file().image(i));
        return all;
    }();
    return pictures[size_t(n)];
}

// Whether the screen shows the part of the picture that a put clipped to columns 0 to
// 79 and lines 0 to 198 draws at (x, y); false when no part of it would be drawn.
bool shows(const Image& image, int x, int y) {
    bool any = false;
    for (int row = std::max(0, -y); row < image.height && y + row < 199; ++row) {
        for (int column = std::max(0, -x); column < image.width && x + column < 80; ++column) {
            if (screen_byte(x + column, y + row) != image.byte(column, row)) return false;
            any = true;
        }
    }
    return any;
}

// Whether one column of the picture shows at screen column x, line y.
bool column_shows(const Image& image, int source_column, int x, int y) {
    for (int row = 0; row < image.height; ++row) {
        if (screen_byte(x, y + row) != image.byte(source_column, row)) return false;
    }
    return true;
}

// Whether two pictures put at column x would show different bytes.
bool visible_parts_differ(const Image& a, const Image& b, int x) {
    for (int row = 0; row < a.height; ++row) {
        for (int column = std::max(0, -x); column < a.width && x + column < 80; ++column) {
            if (a.byte(column, row) != b.byte(column, row)) return true;
        }
    }
    return false;
}

// The intro as it stands when its first animation begins: file open, arena marked,
// title_tune_1 selected.
class TitleAnimation : public ::testing::Test {
protected:
    TitleAnimation() : host(pc::MachineConfig{.drive_directory = intro_test::data_directory}) {
        program_globals().reset_all();
        open_resources(pc::reserve_static_text("KPX_AIRD.DB"));
        arena_mark = arena_top;
    }

    // Looks at the machine every millisecond of virtual time while the work runs.
    void watch(std::function<void()> look, const std::function<void()>& work) {
        look_ = std::move(look);
        look_from(pc::virtual_now());
        work();
    }

    headless::HeadlessHost host;

private:
    void look_from(Nanoseconds time) {
        host.at_time(time + millisecond, [this, time] {
            look_();
            look_from(time + millisecond);
        });
    }
    std::function<void()> look_;
};

// Each marked note switches both figures to their other frame. The eighth change, at
// the tune's end, is covered at once by pictures 2 and 1 with no pause between.
TEST_F(TitleAnimation, FirstChangesFramesOnTheMarkedNotesAndEndsOnTheSlidingPictures) {
    struct Change {
        int right, left;
        size_t note;
        bool operator==(const Change&) const = default;
    };
    std::vector<Change> changes;
    std::vector<int> uncovered_from;
    const auto shown = [](std::initializer_list<int> candidates, int x, int y) {
        for (const int n : candidates) {
            if (shows(picture(n), x, y)) return n;
        }
        return -1;
    };
    watch(
        [&] {
            const Change now{shown({2, 8, 10}, 43, 64), shown({1, 7, 9}, 2, 65),
                             size_t(tune_note_ptr == nullptr ? 0 : tune_note_ptr - title_tune_1.notes)};
            if (now.right >= 0 && now.left >= 0 &&
                (changes.empty() || changes.back().right != now.right || changes.back().left != now.left)) {
                changes.push_back(now);
            }
            // Picture 3 shows from this column to column 72.
            int column = 73;
            while (column > 46 && column_shows(picture(3), column - 1 - 46, column - 1, 110)) --column;
            if (column < 73 && (uncovered_from.empty() || uncovered_from.back() != column)) {
                uncovered_from.push_back(column);
            }
        },
        title_animation_1);

    ASSERT_FALSE(changes.empty());
    const size_t meeting_note = changes.front().note;
    EXPECT_EQ(changes, (std::vector<Change>{{2, 1, meeting_note},
                                            {10, 9, 45},
                                            {8, 7, 49},
                                            {10, 9, 53},
                                            {8, 7, 58},
                                            {10, 9, 63},
                                            {8, 7, 68},
                                            {10, 9, 73},
                                            {2, 1, 0}}));
    std::vector<int> right_to_left;
    for (int column = 72; column >= 46; --column) right_to_left.push_back(column);
    EXPECT_EQ(uncovered_from, right_to_left);

    for (const auto& [n, x, y] : {std::tuple{1, 2, 65}, std::tuple{2, 43, 64}, std::tuple{3, 46, 110},
                                  std::tuple{4, 15, 140}, std::tuple{5, 74, 65}, std::tuple{6, 39, 80}}) {
        EXPECT_TRUE(shows(picture(n), x, y)) << "picture " << n;
    }
    EXPECT_EQ(tune_note, 0);
    EXPECT_FALSE(pc::speaker_state().data);
}

// The figure's frames alternate 0, 1, 0, ... from column 79, four columns a step, in
// the place the first picture after the index had; the closing picture then takes
// that place and the whole screen, with no mode set.
TEST_F(TitleAnimation, SecondCrossesWithAlternatingFramesThenShowsTheClosingPicture) {
    const Image& frame_0 = picture(11);
    const Image& frame_1 = picture(12);
    struct Seen {
        int step;
        bool frame_0, frame_1;
    };
    std::vector<Seen> seen;
    Nanoseconds last_crossing_look = 0;
    bool frame_0_at_mark = false;
    watch(
        [&] {
            if (tune_notes_start != title_tune_2.notes) return;
            for (int step = 0; step < 36; ++step) {
                const int x = 79 - 4 * step;
                const Seen now{step, shows(frame_0, x, 80), shows(frame_1, x, 80)};
                if (!now.frame_0 && !now.frame_1) continue;
                if (seen.empty()) {
                    const uint8_t* at_mark = pc::host_ptr(arena_mark);
                    frame_0_at_mark = std::equal(frame_0.pixels.begin(), frame_0.pixels.end(), at_mark + 6);
                }
                if (seen.empty() || seen.back().step != step) seen.push_back(now);
                last_crossing_look = pc::virtual_now();
                break;
            }
        },
        title_animation_2);

    EXPECT_TRUE(frame_0_at_mark);
    std::vector<int> steps_drawn;
    for (int step = 0; step < 36 && 79 - 4 * step + frame_0.width > 0; ++step) steps_drawn.push_back(step);
    ASSERT_EQ(seen.size(), steps_drawn.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i);
        EXPECT_EQ(seen[i].step, steps_drawn[i]);
        const bool odd = i % 2 == 1;
        EXPECT_TRUE(odd ? seen[i].frame_1 : seen[i].frame_0);
        if (visible_parts_differ(frame_0, frame_1, 79 - 4 * int(i))) {
            EXPECT_FALSE(odd ? seen[i].frame_0 : seen[i].frame_1);
        }
    }

    const Image& closing = picture(13);
    for (int y = 0; y < closing.height; ++y) {
        for (int x = 0; x < closing.width; ++x) ASSERT_EQ(screen_byte(x, y), closing.byte(x, y)) << x << ", " << y;
    }
    EXPECT_EQ(pc::cga_colour_register() & 0x0F, 1);
    for (const pc::PortWrite& write : host.port_writes()) {
        if (write.time > last_crossing_look) {
            EXPECT_NE(write.port, pc::port_cga_mode) << "a mode set";
        }
    }
    const uint16_t closing_size = uint16_t(6 + closing.width * closing.height);
    EXPECT_EQ(arena_top.offset - arena_mark.offset, closing_size + (closing_size & 1));
    EXPECT_EQ(tune_note, 0);
    EXPECT_FALSE(pc::speaker_state().data);
}

// The frame changes go at two thirds of the uncovering's pace; the tune changes pace
// where its first phrase has come home: when the uncovering ends, the phrase's held C
// (its last dotted quarter) and the pickup after it have sounded out, and the middle
// phrase has not begun.
TEST_F(TitleAnimation, FirstTuneChangesPaceWhereAPhraseComesHome) {
    std::ptrdiff_t notes_fetched = -1;
    bool sounding = true;
    watch(
        [&] {
            if (notes_fetched >= 0 || !shows(picture(4), 15, 140)) return;
            notes_fetched = tune_note_ptr - title_tune_1.notes;
            sounding = pc::speaker_state().data;
        },
        title_animation_1);
    ASSERT_GT(notes_fetched, 0);
    EXPECT_FALSE(sounding);
    std::vector<uint16_t> lengths;
    for (const uint16_t* word = title_tune_1.lengths; lengths.size() < size_t(notes_fetched); ++word) {
        if (*word != 0xFFFF) lengths.push_back(*word);
    }
    const auto held = std::find(lengths.rbegin(), lengths.rend(), 150);
    ASSERT_NE(held, lengths.rend());
    const size_t held_note = size_t(lengths.rend() - held);  // counted from 1
    EXPECT_EQ(held_note, size_t(notes_fetched) - 1);
    const uint16_t c3 = 9105, c4 = 4553;
    EXPECT_TRUE(title_tune_1.notes[held_note - 1] == c3 || title_tune_1.notes[held_note - 1] == c4);
}

// At the animations' pace a tune step lasts about a millisecond, so the shortest notes
// sound for a dozen: on the high notes that is still a note, on the low ones a click.
TEST_F(TitleAnimation, EveryNoteOfBothTunesSoundsAtLeastTwoAndAHalfCycles) {
    title_animation_1();
    title_animation_2();
    const std::vector<headless::SpeakerChange>& sound = host.speaker_changes();
    size_t notes = 0;
    for (size_t i = 0; i + 1 < sound.size(); ++i) {
        if (!(sound[i].gate && sound[i].data) || (sound[i + 1].gate && sound[i + 1].data)) continue;
        const Nanoseconds length = sound[i + 1].time - sound[i].time;
        // The step that finds a tune's closing 0 gates the speaker on and off at once.
        if (length < 100'000) continue;
        ++notes;
        const double cycles = double(length) / 1e9 * 1'193'182.0 / sound[i].divisor;
        EXPECT_GE(cycles, 2.5) << "divisor " << sound[i].divisor << " at " << double(sound[i].time) / 1e9 << " s";
    }
    EXPECT_EQ(notes, 79u + 2 * 55u);
}

}  // namespace
