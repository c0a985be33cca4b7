#include "game/game_tunes.h"

#include "system/program_globals.h"

namespace game {

namespace {

// Eighths, quarters and dotted quarters for the entry fields.
constexpr std::array<uint16_t, 79> opening_tune_lengths = lengths_of(opening_tune_score, {0, 37, 75, 114, 0, 0});

// A song in G from D4 to E5 whose phrases end on held notes, in eighths of 100 steps; a
// hold of 500 counts as five. The airport stop starts it afresh each time and stops
// stepping it where the walks end: after 2650, 4850, 3950, 3050, 2150, 1750 and 900
// steps in the order a game makes its stops, which fall in notes 13, 23, 18, 14, 11, 10
// and 5, each the last note of a phrase. A stop thus ends on the chime G-D, on the home
// G, on a half close on A, and the last one on the first phrase's G.
constexpr std::array<ScoreNote, 44> airport_tune_score = [] {
    constexpr uint16_t d4 = 4056, e4 = 3614, fs4 = 3219, g4 = 3042, a4 = 2707, b4 = 2414, c5 = 2276, d5 = 2028,
                       e5 = 1809;
    return std::array<ScoreNote, 44>{{
        {d4, 1}, {g4, 2}, {b4, 2}, {a4, 1}, {g4, 5},                                  // D G B A G
        {b4, 1}, {c5, 1}, {d5, 1}, {e5, 1}, {d5, 3}, {b4, 5},                         // B C D E D, B
        {a4, 1}, {g4, 3}, {d4, 5},                                                    // A G, D
        {e4, 1}, {fs4, 1}, {g4, 2}, {a4, 3},                                          // E F# G A
        {b4, 1}, {c5, 1}, {d5, 2}, {b4, 2}, {g4, 5},                                  // B C D B G
        {e5, 2}, {d5, 1}, {c5, 1}, {b4, 2}, {a4, 2}, {b4, 1}, {c5, 1}, {d5, 5},       // E D C B A B C D
        {e5, 2}, {d5, 1}, {c5, 1}, {b4, 2}, {g4, 2}, {a4, 5},                         // E D C B G A
        {d4, 1}, {g4, 2}, {b4, 2}, {d5, 2}, {a4, 1}, {fs4, 1}, {g4, 5},               // D G B D A F# G
    }};
}();

constexpr std::array<uint16_t, 45> airport_tune_divisors = divisors_of(airport_tune_score);
constexpr std::array<uint16_t, 44> airport_tune_lengths = lengths_of(airport_tune_score, {0, 100, 200, 300, 0, 500});

}  // namespace

constinit const Tune opening_tune{opening_tune_divisors.data(), opening_tune_lengths.data()};
constinit const Tune airport_tune{airport_tune_divisors.data(), airport_tune_lengths.data()};

// The game starts as if its opening tune had just been selected.
PROGRAM_GLOBAL(WordCursor, tune_notes_start, opening_tune.notes);
PROGRAM_GLOBAL(WordCursor, tune_lengths_start, opening_tune.lengths);

}  // namespace game
