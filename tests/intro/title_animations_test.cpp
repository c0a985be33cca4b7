// The two title animations, watched from the virtual clock as they run on the file the
// build made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "intro/title_animations.h"
#include "intro/title_tunes.h"
#include "intro_run.h"
#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/program.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "system/tune_player.h"
#include "tests/graphics/screen_fixture.h"
#include "tests/support/data_file_reader.h"
#include "tests/system/tune_transcript.h"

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

// A place of a moving picture, and the step that puts it there.
struct Place {
    int x, y, step;
    const Image* image = nullptr;  // when not the track's own
};

// Where a moving picture must show, step by step, and when each place showed. Places
// where nothing of the picture but its blank margin is on the screen cannot be told
// from the background and are left out.
struct Track {
    const Image& image;
    std::vector<Place> places;
    std::vector<Nanoseconds> times{};

    void look() {
        if (times.size() == places.size()) return;
        const Place& next = places[times.size()];
        if (shows(next.image != nullptr ? *next.image : image, next.x, next.y)) times.push_back(pc::virtual_now());
    }
};

bool something_on_screen(const Image& image, int x, int y) {
    for (int row = std::max(0, -y); row < image.height && y + row < 199; ++row) {
        for (int column = std::max(0, -x); column < image.width && x + column < 80; ++column) {
            if (image.byte(column, row) != 0) return true;
        }
    }
    return false;
}

// The places of steps first_step, first_step + 1, ... moving dx, dy a step; a step that
// puts the picture where the last one did adds no place.
void add_places(Track& track, int x, int y, int dx, int dy, int first_step, int steps) {
    for (int step = first_step; step < first_step + steps; ++step, x += dx, y += dy) {
        if (!track.places.empty() && track.places.back().x == x && track.places.back().y == y) continue;
        if (something_on_screen(track.image, x, y)) track.places.push_back({x, y, step});
    }
}

// A long spin delay, as long as its passes and the BIOS's work on each tick inside it,
// to within the millisecond that the looks are apart.
void expect_delay(Nanoseconds seen, Nanoseconds passes) {
    const pc::CostProfile& cost = pc::cost_profile();
    const Nanoseconds delay = passes * cost.delay_loop_pass;
    const Nanoseconds ticks = delay / pc::pit_clocks_to_ns(pc::pit_clocks_per_tick) + 1;
    EXPECT_GE(seen + millisecond, delay);
    EXPECT_LE(seen, delay + ticks * cost.timer_interrupt + millisecond);
}

// The bytes a put that clips to columns 0 to 79 and lines 0 to 198 writes.
Nanoseconds bytes_put(const Image& image, int x, int y) {
    const int columns = std::min(x + image.width, 80) - std::max(x, 0);
    const int lines = std::min(y + image.height, 199) - std::max(y, 0);
    return columns > 0 && lines > 0 ? Nanoseconds(columns * lines) : 0;
}

// A step of a moving picture is its puts and then tune steps with their spin delays
// (delay_passes in all, each tune step with a port write or two): the time between two
// places seen is that of the steps between them, to within the millisecond that the
// looks are apart.
void expect_steps(const Track& track, Nanoseconds delay_passes, const std::function<Nanoseconds(int)>& bytes_in_step) {
    ASSERT_EQ(track.times.size(), track.places.size())
        << "the first place not seen: " << track.places[track.times.size()].x << ", "
        << track.places[track.times.size()].y;
    const pc::CostProfile& cost = pc::cost_profile();
    for (size_t i = 1; i < track.times.size(); ++i) {
        Nanoseconds expected = 0;
        for (int step = track.places[i - 1].step; step < track.places[i].step; ++step) {
            expected += delay_passes * cost.delay_loop_pass + bytes_in_step(step + 1) * cost.video_byte;
        }
        const Nanoseconds seen = track.times[i] - track.times[i - 1];
        EXPECT_GE(seen + millisecond, expected) << "to step " << track.places[i].step;
        EXPECT_LE(seen, expected + 3 * millisecond / 2) << "to step " << track.places[i].step;
    }
}

// The first animation's motion: picture 2 slides in from column -34 and picture 1
// from column 79, one column a step, both in the same step, and they meet one line a
// step; picture 3 is uncovered a column a step; each phase at its own pace. The frame
// changes run on to the tune's end, and the last pictures are held a long delay of 3.
TEST_F(TitleAnimation, FirstMovesEveryPictureAStepAtATimeAtItsPace) {
    Track right{picture(2), {}};
    add_places(right, -34, 49, 1, 0, 0, 78);
    add_places(right, 43, 49, 0, 1, 78, 16);
    Track left{picture(1), {}};
    add_places(left, 79, 80, -1, 0, 0, 78);
    add_places(left, 2, 80, 0, -1, 78, 16);
    Track uncovering{picture(3), {}};
    // Columns of it that are blank cannot be told from the backdrop.
    for (int i = 0; i < 27; ++i) {
        bool blank = true;
        for (int row = 0; row < picture(3).height; ++row) blank = blank && picture(3).byte(26 - i, row) == 0;
        if (!blank) uncovering.places.push_back({72 - i, 110, i});
    }
    const auto backdrop_shown = [] {
        // Its lines above the sliding pictures.
        for (int y = 0; y < 49; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (screen_byte(x, y) != picture(0).byte(x, y)) return false;
            }
        }
        return true;
    };
    Nanoseconds backdrop_at = 0, frames_start = 0, first_change = 0, restored = 0;
    watch(
        [&] {
            const Nanoseconds now = pc::virtual_now();
            if (backdrop_at == 0 && backdrop_shown()) backdrop_at = now;
            if (backdrop_at == 0) return;
            right.look();
            left.look();
            const size_t column = uncovering.times.size();
            if (column < uncovering.places.size() &&
                column_shows(picture(3), uncovering.places[column].x - 46, uncovering.places[column].x, 110)) {
                uncovering.times.push_back(now);
            }
            if (frames_start == 0 && shows(picture(4), 15, 140)) frames_start = now;
            if (first_change == 0 && frames_start != 0 && shows(picture(10), 43, 64)) first_change = now;
            if (restored == 0 && first_change != 0 && shows(picture(2), 43, 64)) restored = now;
        },
        title_animation_1);
    const Nanoseconds end = pc::virtual_now();
    const Nanoseconds pass = pc::cost_profile().delay_loop_pass;
    // Both pictures are put in every step of the slide and the meet.
    const auto slide_bytes = [](int step) {
        return step < 78 ? bytes_put(picture(2), step - 34, 49) + bytes_put(picture(1), 79 - step, 80)
                         : bytes_put(picture(2), 43, 49 + step - 78) + bytes_put(picture(1), 2, 80 - (step - 78));
    };

    // Picture 2, 20 columns wide with a blank trailing column, first shows at column -18.
    ASSERT_FALSE(right.places.empty());
    EXPECT_EQ(right.places.front().x, -34 + right.places.front().step);
    EXPECT_EQ(left.places.front().step, 0);
    expect_steps(left, 15 * 150, slide_bytes);
    expect_steps(right, 15 * 150, slide_bytes);
    // Both move in the same steps.
    for (size_t i = 0; i < right.times.size(); ++i) {
        const auto same = std::find_if(left.places.begin(), left.places.end(),
                                       [&](const Place& p) { return p.step == right.places[i].step; });
        if (same == left.places.end()) continue;
        const Nanoseconds other = left.times[size_t(same - left.places.begin())];
        EXPECT_LT(std::max(right.times[i], other) - std::min(right.times[i], other), Nanoseconds(15 * 150) * pass / 2)
            << "step " << right.places[i].step;
    }
    EXPECT_LE(left.times.front() - backdrop_at, 2 * millisecond + slide_bytes(0) * pc::cost_profile().video_byte);
    expect_steps(uncovering, 30 * 200, [](int) { return Nanoseconds(62); });

    // The frame changes take every tune step left, 300 passes each: the tune lasts 6116
    // steps and the one that finds its end, less the 78 + 16 steps of 15 and 27 of 30.
    ASSERT_NE(restored, 0u);
    const Nanoseconds frame_steps = 6117 - (78 + 16) * 15 - 27 * 30;
    EXPECT_GE(restored - frames_start, frame_steps * 300 * pass);
    EXPECT_LE(restored - frames_start, frame_steps * 300 * pass * 102 / 100);
    expect_delay(end - restored, 3 * 60000);
}

// The crossing figure moves four columns a step with its two frames in turn, a step
// of 100 tune steps of 200 passes; the closing picture is held a long delay of 6.
TEST_F(TitleAnimation, SecondCrossesFourColumnsAStepAtItsPaceAndHoldsTheClosingPicture) {
    Track crossing{picture(11), {}};
    for (int step = 0; step < 36; ++step) {
        const int x = 79 - 4 * step;
        if (something_on_screen(picture(11 + step % 2), x, 80)) crossing.places.push_back({x, 80, step, &picture(11 + step % 2)});
    }
    Nanoseconds closing_at = 0;
    watch(
        [&] {
            crossing.look();
            if (closing_at == 0 && crossing.times.size() == crossing.places.size() && shows(picture(13), 0, 0)) {
                closing_at = pc::virtual_now();
            }
        },
        title_animation_2);
    const Nanoseconds end = pc::virtual_now();
    ASSERT_FALSE(crossing.places.empty());
    EXPECT_EQ(crossing.places.front().step, 0);
    expect_steps(crossing, 100 * 200, [](int step) { return bytes_put(picture(11 + step % 2), 79 - 4 * step, 80); });
    ASSERT_NE(closing_at, 0u);
    expect_delay(end - closing_at, 6 * 60000);
}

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
        const double cycles = tune_test::cycles_in(length, sound[i].divisor);
        EXPECT_GE(cycles, 2.5) << "divisor " << sound[i].divisor << " at " << double(sound[i].time) / 1e9 << " s";
    }
    EXPECT_EQ(notes, 79u + 2 * 55u);
}

// The crossing's tune is heard as notes, each at least four cycles of its pitch, in both
// its passes: the first under the crossing, where the figure's drawing stretches the
// notes that span it, the second partly at the slower pace of the tune's end. The call's
// third C is given, 25 steps at C3: three and a half cycles at the crossing's pace.
TEST_F(TitleAnimation, EveryNoteOfTheCrossingTuneSoundsFourCyclesInBothPasses) {
    title_animation_1();
    const size_t from = host.speaker_changes().size();
    title_animation_2();
    const std::vector<headless::SpeakerChange>& sound = host.speaker_changes();
    size_t next = from;
    const std::vector<tune_test::HeardNote> passes[] = {tune_test::heard_pass(title_tune_2, sound, from, next),
                                                        tune_test::heard_pass(title_tune_2, sound, next, next)};
    for (size_t pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(::testing::Message() << "pass " << pass + 1);
        ASSERT_EQ(passes[pass].size(), 55u);
        for (const tune_test::HeardNote& note : passes[pass]) {
            const bool given_third_c = note.note == 2;
            EXPECT_GE(note.cycles(), given_third_c ? 3.5 : 4.0)
                << "note " << note.note + 1 << " " << tune_test::note_name(note.divisor) << "/" << note.length
                << " from step " << note.step << ": " << double(note.sounds) / 1e6 << " ms";
        }
    }
}

}  // namespace
