#pragma once
#include "system/tunes.h"

namespace game {

// The opening tune in the entry fields' rhythm, and the airport stop's tune.
extern const Tune opening_tune;
extern const Tune airport_tune;

}  // namespace game
