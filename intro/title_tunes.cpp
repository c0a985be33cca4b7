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
// answered a step higher and rests on G; a run climbs to the top C, and from there the
// figure hops: a sixteenth B snaps up to C, twice at the top, once more before the call
// returns and three times after it, and the scale comes all the way down home to C.
// Lengths 12, 25, 50 and 75 are sixteenths, eighths, quarters and dotted quarters; 55
// notes in 2442 steps leave room for exactly six sixteenths.
//
// A sixteenth sounds for only eleven steps, about three cycles of a B: a click. So each
// one is a B that spans the figure's drawing, which adds 6 to 7 ms to it: the crossing
// draws the figure before every hundredth step, and each sixteenth starts in the ten
// steps before a drawing. They all come after the tune's first 1157 steps, the part the
// crossing plays again when the tune starts over, so the second time the slower pace of
// the tune's end plays them. An eighth sounds a little over four cycles of an E, so no
// eighth is lower but the call's third C, which is given.
constexpr uint16_t c3 = 9105, d3 = 8113, e3 = 7229, f3 = 6822, g3 = 6078, a3 = 5414, b3 = 4829, c4 = 4553;

constexpr std::array<uint16_t, 56> title_tune_2_divisors{
    c3, c3, c3, e3, g3,  g3, a3, g3, e3,          // C C C-E G | G A G E
    d3, d3, e3, f3, a3,  a3, b3, a3, g3,          // D D E-F A | A B A G
    c3, d3, e3, f3, g3, a3, b3, c4,               // up to the top, B snapping to C
    b3, c4, a3, g3, a3, b3, c4, g3,               // B-C A G | A B-C G
    c3, c3, c3, e3, g3, c4,                       // C C C E-G-C
    b3, c4, g3, b3, c4, a3, b3, c4,               // B-C G | B-C A | B-C
    b3, a3, g3, f3, e3, d3, c3,                   // B A G F E D C
    0,
};

constexpr std::array<uint16_t, 55> title_tune_2_lengths{
    50, 50, 25, 50, 25,  50, 50, 50, 50,
    50, 50, 25, 50, 25,  50, 50, 50, 75,
    50, 50, 25, 25, 50, 75, 12, 75,
    12, 25, 25, 50, 75, 12, 50, 75,
    50, 50, 50, 25, 25, 25,
    12, 25, 50, 12, 25, 50, 12, 50,
    25, 25, 25, 25, 25, 50, 75,
};

}  // namespace

// The same notes as the game's opening tune, in the intro's own rhythm.
constinit const Tune title_tune_1{opening_tune_divisors.data(), title_tune_1_lengths.data()};
constinit const Tune title_tune_2{title_tune_2_divisors.data(), title_tune_2_lengths.data()};

PROGRAM_GLOBAL(WordCursor, tune_notes_start, title_tune_1.notes);
PROGRAM_GLOBAL(WordCursor, tune_lengths_start, title_tune_1.lengths);

}  // namespace intro
