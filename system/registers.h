#pragma once
#include "pc/software_interrupt.h"
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// The program's one register set, passed to system_interrupt as both input and output.
extern pc::RegisterSet register_set;

}  // namespace PROGRAM_NAMESPACE
