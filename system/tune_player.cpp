#include "system/tune_player.h"

#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/tunes.h"

namespace PROGRAM_NAMESPACE {

using WordCursor = const uint16_t*;

// Each program starts as if its first tune had just been selected.
#if defined(PROGRAM_INTRO)
PROGRAM_GLOBAL(WordCursor, tune_notes_start, title_tune_1.notes);
PROGRAM_GLOBAL(WordCursor, tune_lengths_start, title_tune_1.lengths);
#else
PROGRAM_GLOBAL(WordCursor, tune_notes_start, opening_tune.notes);
PROGRAM_GLOBAL(WordCursor, tune_lengths_start, opening_tune.lengths);
#endif
PROGRAM_GLOBAL(WordCursor, tune_note_ptr, nullptr);
PROGRAM_GLOBAL(WordCursor, tune_length_ptr, nullptr);
PROGRAM_GLOBAL(uint16_t, tune_note, 0);
PROGRAM_GLOBAL(uint16_t, tune_countdown, 9999);
PROGRAM_GLOBAL(uint16_t, tune_sound_left, 0);
#if defined(PROGRAM_INTRO)
PROGRAM_GLOBAL(uint16_t, tune_marker, 0);
#endif

namespace {

#if defined(PROGRAM_INTRO)
// The intro's title animation waits for marked notes: a length word FFFFh raises
// tune_marker and the word after it is the note's length. The intro's own routine
// read the length word before the divisor; here, as in the game, it is read after
// the divisor and only for a real note, so the end marker never reads a word past
// the length table. The flag and the note's timing come out the same.
uint16_t fetch_length() {
    uint16_t length = *tune_length_ptr++;
    if (length == 0xFFFF) {
        tune_marker = 1;
        length = *tune_length_ptr++;
    }
    return length;
}
#else
uint16_t fetch_length() { return *tune_length_ptr++; }
#endif

}  // namespace

void tune_step() {
    if (tune_countdown == 0) {
        tune_note = *tune_note_ptr++;
        // A length is read only for a real note, so the end marker, which has none,
        // never reads past the end of the length table.
        if (tune_note != 0) {
            tune_sound_left = fetch_length();
            tune_countdown = uint16_t(tune_sound_left + 3);
        }
        speaker_on();
    } else {
        --tune_countdown;
    }
    if (tune_note == 0) {
        tune_note_ptr = tune_notes_start;
        tune_length_ptr = tune_lengths_start;
        tune_countdown = 0;
        speaker_off();
        return;
    }
    if (--tune_sound_left != 0) {
        set_tone(tune_note);
    } else {
        tune_sound_left = 1;
        speaker_off();
    }
}

void play_tune_for(uint16_t count, uint16_t delay) {
    for (uint16_t i = 0; i < count; ++i) {
        spin_delay(delay);
        tune_step();
    }
}

#if defined(PROGRAM_INTRO)
constexpr uint16_t select_countdown = 9999;
#else
constexpr uint16_t select_countdown = 999;
#endif

// Any nonzero countdown makes the next step rewind to the new tune in silence.
void select_tune(const Tune& tune) {
    tune_notes_start = tune.notes;
    tune_lengths_start = tune.lengths;
    tune_note = 0;
    tune_countdown = select_countdown;
}

}  // namespace PROGRAM_NAMESPACE
