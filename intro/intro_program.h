#pragma once
#include "pc/program.h"

namespace intro {

// The intro program as the machine runs it: its start-up, then intro_main.
const pc::ProgramImage& intro_program();

}  // namespace intro
