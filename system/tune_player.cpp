#include "system/tune_player.h"

#include "system/program_globals.h"
#include "system/speaker.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(WordCursor, tune_note_ptr, nullptr);
PROGRAM_GLOBAL(WordCursor, tune_length_ptr, nullptr);
PROGRAM_GLOBAL(uint16_t, tune_note, 0);
PROGRAM_GLOBAL(uint16_t, tune_countdown, 9999);
PROGRAM_GLOBAL(uint16_t, tune_sound_left, 0);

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
