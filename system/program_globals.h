#pragma once
#include "pc/program.h"
#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// Every global of this program's build, with its start value.
pc::GlobalRegistry& program_globals();

}  // namespace PROGRAM_NAMESPACE
