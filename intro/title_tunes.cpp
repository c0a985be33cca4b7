#include "intro/title_tunes.h"

namespace intro {

namespace {

// A length word that is no length: it raises tune_marker, and the word after it is the
// length of the note. The first title animation changes its frames on these.
constexpr uint16_t mark = 0xFFFF;

// The opening tune's rhythm a third slower: its eighths, quarters and dotted quarters
// (37, 75, 114) become 50, 100 and 150. The marks stand before notes 45, 49, 53, 58,
// 63, 68 and 73, so that the title's frames change seven times in the second half.
constexpr std::array<uint16_t, 86> title_tune_1_lengths{
    100,   100,   50,    50,    50,    50,    100,   100,   100,   50,
    50,    100,   100,   100,   100,   50,    50,    50,    50,    50,
    50,    50,    50,    150,   50,    50,    50,    100,   50,    50,
    100,   100,   50,    50,    100,   100,   50,    50,    100,   50,
    50,    100,   50,    50,    mark,  50,    50,    150,   50,    mark,
    100,   100,   50,    50,    mark,  50,    50,    100,   100,   100,
    mark,  100,   50,    50,    100,   50,    mark,  50,    100,   50,
    50,    100,   mark,  100,   100,   50,    50,    100,   mark,  100,
    100,   150,   50,    50,    50,    100,
};

// A march in C major within one octave, C3 to C4. A call (C C C-E G, G A G E) is
// answered a step higher and rests on G; a run up the whole scale to the top C comes
// down again to G; the call returns, and a last phrase comes home to C by way of G.
// Lengths 12, 25, 50 and 75 are sixteenths, eighths, quarters and dotted quarters.
constexpr uint16_t c3 = 9105, d3 = 8113, e3 = 7229, f3 = 6822, g3 = 6078, a3 = 5414, b3 = 4829, c4 = 4553;

constexpr std::array<uint16_t, 56> title_tune_2_divisors{
    c3, c3, c3, e3, g3,  g3, a3, g3, e3,          // C C C-E G | G A G E
    d3, d3, d3, f3, a3,  a3, b3, a3, g3,          // D D D-F A | A B A G
    c3, d3, e3, f3, g3, a3, b3, c4,               // up the scale
    c4, b3, a3, g3,  f3, e3, d3, e3, d3, g3,      // C B A G | F E D-E-D G
    c3, c3, c3, e3, g3,  c4, b3, a3, g3,          // C C C-E G | C B A G
    f3, a3, g3, f3, e3, d3, e3,  d3, g3, c3,      // F A G-F-E-D E | D G C
    0,
};

constexpr std::array<uint16_t, 55> title_tune_2_lengths{
    50, 50, 25, 50, 25,  50, 50, 50, 50,
    50, 50, 25, 50, 25,  50, 50, 50, 75,
    25, 25, 25, 25, 25, 25, 25, 25,
    75, 25, 50, 50,  50, 50, 12, 12, 25, 75,
    50, 50, 25, 50, 25,  50, 50, 50, 50,
    50, 50, 12, 12, 12, 12, 50,  75, 25, 75,
};

}  // namespace

// The same notes as the game's opening tune, in the intro's own rhythm.
constinit const Tune title_tune_1{opening_tune_divisors.data(), title_tune_1_lengths.data()};
constinit const Tune title_tune_2{title_tune_2_divisors.data(), title_tune_2_lengths.data()};

}  // namespace intro
