#include "system/tune_player.h"

// The game's form of fetch_length: every length word is a length.
namespace PROGRAM_NAMESPACE {

uint16_t fetch_length() { return *tune_length_ptr++; }

}  // namespace PROGRAM_NAMESPACE
