#pragma once
#include "system/tunes.h"

namespace intro {

// The tunes of the two title animations; the intro starts with the first selected.
extern const Tune title_tune_1;
extern const Tune title_tune_2;

}  // namespace intro
