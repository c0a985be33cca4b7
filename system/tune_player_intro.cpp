#include "system/program_globals.h"
#include "system/tune_player.h"

// The intro's form of fetch_length, with the marked notes its title animation waits for.
namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(uint16_t, tune_marker, 0);

// The intro's title animation waits for marked notes: a length word FFFFh raises
// tune_marker and the word after it is the note's length. Deliberate change: the
// intro's own routine read the length word before the divisor; here, as in the game,
// it is read after the divisor and only for a real note, so the end marker never reads
// a word past the length table. The flag and the note's timing come out the same.
uint16_t fetch_length() {
    uint16_t length = *tune_length_ptr++;
    if (length == 0xFFFF) {
        tune_marker = 1;
        length = *tune_length_ptr++;
    }
    return length;
}

}  // namespace PROGRAM_NAMESPACE
