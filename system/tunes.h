#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "system/tune_player.h"

namespace PROGRAM_NAMESPACE {

// One note of a score: its divisor and its length in eighths.
struct ScoreNote {
    uint16_t divisor;
    uint8_t eighths;
};

// A score's divisors, ended by 0.
template <std::size_t N>
constexpr std::array<uint16_t, N + 1> divisors_of(const std::array<ScoreNote, N>& score) {
    std::array<uint16_t, N + 1> divisors{};
    for (std::size_t i = 0; i < N; ++i) divisors[i] = score[i].divisor;
    return divisors;
}

// A score's lengths in tune steps, from the length of each count of eighths.
template <std::size_t N>
constexpr std::array<uint16_t, N> lengths_of(const std::array<ScoreNote, N>& score, const uint16_t (&of_eighths)[6]) {
    std::array<uint16_t, N> lengths{};
    for (std::size_t i = 0; i < N; ++i) lengths[i] = of_eighths[score[i].eighths];
    return lengths;
}

// The opening tune, which both programs play: the game in its entry fields, the intro
// in its first title animation, each in its own time. A song in C from B2 to D4 in bars
// of eight eighths, after a pickup C. The first phrase slides down from C through B flat
// to G, winds back up and comes home to a held C3 (bars 1 to 5). The middle phrase climbs
// the scale from C3 to the top D4 and comes down by way of B flat into a held E3 (bars 6
// to 9). The slide returns, climbs once more to D4 and falls to the leading note B2 and a
// held C3 on the downbeat of the last bar. Its first two B flats are the given 5209, a
// slide a little below the note; where a B flat is meant, it is 5119.
inline constexpr std::array<ScoreNote, 79> opening_tune_score = [] {
    constexpr uint16_t b2 = 9619, c3 = 9105, d3 = 8113, e3 = 7227, f3 = 6822, g3 = 6078, a3 = 5414,
                       bb3_slide = 5209, bb3 = 5119, b3 = 4829, c4 = 4553, d4 = 4057;
    return std::array<ScoreNote, 79>{{
        {c4, 2},                                                                          // pickup
        {b3, 2}, {bb3_slide, 1}, {b3, 1}, {bb3_slide, 1}, {a3, 1}, {g3, 2},               // 1
        {e3, 1}, {f3, 1}, {g3, 1}, {a3, 1}, {g3, 2}, {e3, 2},                             // 2
        {a3, 2}, {g3, 1}, {f3, 1}, {e3, 1}, {f3, 1}, {g3, 2},                             // 3
        {c4, 2}, {b3, 1}, {a3, 1}, {g3, 2}, {f3, 2},                                      // 4
        {e3, 1}, {f3, 1}, {d3, 1}, {b2, 1}, {c3, 3}, {g3, 1},                             // 5
        {c3, 2}, {d3, 1}, {e3, 1}, {f3, 1}, {g3, 1}, {a3, 1}, {g3, 1},                    // 6
        {a3, 2}, {b3, 1}, {c4, 1}, {b3, 1}, {a3, 1}, {b3, 1}, {c4, 1},                    // 7
        {d4, 3}, {c4, 1}, {bb3, 2}, {a3, 2},                                              // 8
        {g3, 2}, {f3, 2}, {e3, 3}, {c4, 1},                                               // 9
        {b3, 2}, {bb3, 1}, {a3, 1}, {g3, 2}, {e3, 2},                                     // 10
        {f3, 2}, {g3, 1}, {a3, 1}, {g3, 2}, {e3, 2},                                      // 11
        {a3, 2}, {b3, 1}, {c4, 1}, {d4, 2}, {c4, 2},                                      // 12
        {a3, 2}, {g3, 1}, {f3, 1}, {e3, 2}, {d3, 2},                                      // 13
        {g3, 2}, {f3, 1}, {e3, 1}, {f3, 1}, {d3, 1}, {b2, 2},                             // 14
        {c3, 3},                                                                          // 15
    }};
}();

inline constexpr std::array<uint16_t, 80> opening_tune_divisors = divisors_of(opening_tune_score);

}  // namespace PROGRAM_NAMESPACE
