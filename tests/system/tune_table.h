#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// What a tune's tables must keep, for the tunes of both programs: note count, range,
// the lengths used, the given first notes, the total in steps and the intro's marks;
// and every note beyond the given ones in tune.
namespace tune_test {

// One pass of a tune on its own program's player: the steps from the one that starts
// its first note to the one that finds the closing 0, and the notes (counted from 1)
// whose fetch raised the intro's marker.
struct Pass {
    unsigned steps = 0;
    std::vector<size_t> marked_notes;
};

struct TuneTable {
    const char* name;
    const uint16_t* notes;
    const uint16_t* length_words;  // with the intro's markers, if any
    std::function<Pass()> play;
    size_t note_count;
    size_t length_word_count;
    uint16_t lowest_divisor, highest_divisor;
    std::set<uint16_t> lengths;
    std::vector<std::pair<uint16_t, uint16_t>> first_notes;  // a length of 0 is not given
    unsigned total_steps;                                     // 0 where none is given
    std::vector<size_t> marked_notes;
};

// Cents from the nearest note of the equal-tempered scale with A at 440 Hz.
inline double cents_off(uint16_t divisor) {
    const double semitones = 12 * std::log2(1'193'182.0 / divisor / 440.0);
    return 100 * (semitones - std::round(semitones));
}

inline void expect_tune_keeps(const TuneTable& t) {
    SCOPED_TRACE(t.name);
    size_t count = 0;
    while (t.notes[count] != 0) ++count;
    ASSERT_EQ(count, t.note_count);
    EXPECT_EQ(*std::max_element(t.notes, t.notes + count), t.highest_divisor);
    EXPECT_EQ(*std::min_element(t.notes, t.notes + count), t.lowest_divisor);

    constexpr uint16_t marker_word = 0xFFFF;
    std::vector<uint16_t> lengths;
    size_t words = 0;
    for (; lengths.size() < count; ++words) {
        if (t.length_words[words] != marker_word) lengths.push_back(t.length_words[words]);
    }
    EXPECT_EQ(words, t.length_word_count);
    EXPECT_EQ(std::set<uint16_t>(lengths.begin(), lengths.end()), t.lengths);

    for (size_t i = 0; i < t.first_notes.size(); ++i) {
        EXPECT_EQ(t.notes[i], t.first_notes[i].first) << "note " << i + 1;
        if (t.first_notes[i].second != 0) {
            EXPECT_EQ(lengths[i], t.first_notes[i].second) << "note " << i + 1;
        }
    }
    for (size_t i = t.first_notes.size(); i < count; ++i) {
        EXPECT_LT(std::fabs(cents_off(t.notes[i])), 10.0) << "note " << i + 1 << ", divisor " << t.notes[i];
    }

    const Pass pass = t.play();
    unsigned steps = 1;
    for (const uint16_t length : lengths) steps += length + 4u;
    EXPECT_EQ(pass.steps, steps);
    if (t.total_steps != 0) {
        EXPECT_EQ(pass.steps, t.total_steps + 1);
    }
    EXPECT_EQ(pass.marked_notes, t.marked_notes);
}

}  // namespace tune_test
