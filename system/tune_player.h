#pragma once
#include <cstdint>

#include "system/program_build.h"

// A background tune, advanced one step at a time by whoever is waiting.
namespace PROGRAM_NAMESPACE {

// Two word tables: the divisors ended by 0, and one length (in tune steps) per note.
struct Tune {
    const uint16_t* notes;
    const uint16_t* lengths;
};

using WordCursor = const uint16_t*;

// Where the tune starts again when it ends; each program's first tune gives the start
// values (with the game's tunes and the intro's title tunes).
extern WordCursor tune_notes_start;
extern WordCursor tune_lengths_start;
extern const uint16_t* tune_note_ptr;
extern const uint16_t* tune_length_ptr;
extern uint16_t tune_note;
extern uint16_t tune_countdown;
extern uint16_t tune_sound_left;
#if defined(PROGRAM_INTRO)
// Raised by a length word FFFFh, the marker before a note's length.
extern uint16_t tune_marker;
#endif

// The length word of the note at tune_length_ptr, moving past it; each program has its
// own form (tune_player_game.cpp, tune_player_intro.cpp).
uint16_t fetch_length();
void tune_step();
void play_tune_for(uint16_t count, uint16_t delay);
void select_tune(const Tune& tune);

}  // namespace PROGRAM_NAMESPACE
