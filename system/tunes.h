#pragma once
#include <array>
#include <cstdint>

#include "system/tune_player.h"

namespace PROGRAM_NAMESPACE {

// The opening tune's tables: 79 divisors ended by 0, and 79 lengths. Both programs
// have them, so the intro's first title tune plays the same notes in its own rhythm.
extern const std::array<uint16_t, 80> opening_tune_divisors;
extern const std::array<uint16_t, 79> opening_tune_lengths;

#if defined(PROGRAM_GAME)
extern const Tune opening_tune;
extern const Tune airport_tune;
#else
// Defined with the intro's title animations (intro/title_tunes.cpp); the intro starts
// with it selected.
extern const Tune title_tune_1;
#endif

}  // namespace PROGRAM_NAMESPACE
