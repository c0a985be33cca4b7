#include "intro/title_tunes.h"

#include <iterator>

#include "system/program_globals.h"

namespace intro {

namespace {

// A length word that is no length: it raises tune_marker, and the word after it is the
// length of the note. The first title animation changes its frames on these.
constexpr uint16_t mark = 0xFFFF;

// The opening tune's notes in its own bars, as eighths, quarters and dotted quarters of
// 50, 100 and 150 steps. The first phrase's held C3 and the pickup after it end at step
// 2220 of the tune, where the uncovering ends and the slower frame changes begin with
// the middle phrase. The marks stand before the downbeats of bars 8 to 14, notes 45, 49,
// 53, 58, 63, 68 and 73, so that the figures change frames with the bars. The last C is
// a quarter on the downbeat: the tune's total of 6116 steps leaves no more.
constexpr std::array<uint16_t, 86> title_tune_1_lengths = [] {
    constexpr size_t marked_notes[] = {45, 49, 53, 58, 63, 68, 73};
    constexpr uint16_t of_eighths[] = {0, 50, 100, 150};
    std::array<uint16_t, 86> words{};
    size_t word = 0;
    const size_t* next_mark = std::begin(marked_notes);
    for (size_t note = 1; note <= opening_tune_score.size(); ++note) {
        if (next_mark != std::end(marked_notes) && *next_mark == note) {
            words[word++] = mark;
            ++next_mark;
        }
        const bool last = note == opening_tune_score.size();
        words[word++] = of_eighths[last ? 2 : opening_tune_score[note - 1].eighths];
    }
    return words;
}();

// A march in C major within one octave, C3 to C4. A call (C C C-E G, G A G E) is
// answered a step higher and rests on G; a run up the whole scale to the top C turns
// there in sixteenths and comes down to G; the call returns, and a last phrase turns
// at the top again and comes home to C. The six sixteenths of 12 steps, which sound
// for only a dozen milliseconds, are all on A3 to C4, where that is still near three cycles.
// Lengths 12, 25, 50 and 75 are sixteenths, eighths, quarters and dotted quarters.
constexpr uint16_t c3 = 9105, d3 = 8113, e3 = 7229, f3 = 6822, g3 = 6078, a3 = 5414, b3 = 4829, c4 = 4553;

constexpr std::array<uint16_t, 56> title_tune_2_divisors{
    c3, c3, c3, e3, g3,  g3, a3, g3, e3,          // C C C-E G | G A G E
    d3, d3, d3, f3, a3,  a3, b3, a3, g3,          // D D D-F A | A B A G
    c3, d3, e3, f3, g3, a3, b3, c4,               // up the scale
    c4, b3, c4, b3,  a3, g3, f3, e3, d3, g3,      // C B-C-B A | G F E D G
    c3, c3, c3, e3, g3,  c4, b3, a3, g3,          // C C C-E G | C B A G
    f3, a3, c4, b3, a3, b3, g3,  e3, d3, c3,      // F A C-B-A-B G | E D C
    0,
};

constexpr std::array<uint16_t, 55> title_tune_2_lengths{
    50, 50, 25, 50, 25,  50, 50, 50, 50,
    50, 50, 25, 50, 25,  50, 50, 50, 75,
    25, 25, 25, 25, 25, 25, 25, 25,
    75, 12, 12, 25,  50, 50, 50, 50, 25, 75,
    50, 50, 25, 50, 25,  50, 50, 50, 50,
    50, 50, 12, 12, 12, 12, 50,  75, 25, 75,
};

}  // namespace

// The same notes as the game's opening tune, in the intro's own rhythm.
constinit const Tune title_tune_1{opening_tune_divisors.data(), title_tune_1_lengths.data()};
constinit const Tune title_tune_2{title_tune_2_divisors.data(), title_tune_2_lengths.data()};

PROGRAM_GLOBAL(WordCursor, tune_notes_start, title_tune_1.notes);
PROGRAM_GLOBAL(WordCursor, tune_lengths_start, title_tune_1.lengths);

}  // namespace intro
