#pragma once
#include "system/tunes.h"

namespace intro {

// The tune of the second title animation; the first, title_tune_1, is declared with
// the shared tunes.
extern const Tune title_tune_2;

}  // namespace intro
