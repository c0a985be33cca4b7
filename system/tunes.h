#pragma once
#include "system/tune_player.h"

namespace PROGRAM_NAMESPACE {

#if defined(PROGRAM_GAME)
extern const Tune opening_tune;
extern const Tune airport_tune;
#endif

}  // namespace PROGRAM_NAMESPACE
