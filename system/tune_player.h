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

extern const uint16_t* tune_notes_start;
extern const uint16_t* tune_lengths_start;
extern const uint16_t* tune_note_ptr;
extern const uint16_t* tune_length_ptr;
extern uint16_t tune_note;
extern uint16_t tune_countdown;
extern uint16_t tune_sound_left;
#if defined(PROGRAM_INTRO)
// Raised by a length word FFFFh, the marker before a note's length.
extern uint16_t tune_marker;
#endif

void tune_step();
void play_tune_for(uint16_t count, uint16_t delay);
void select_tune(const Tune& tune);

}  // namespace PROGRAM_NAMESPACE
