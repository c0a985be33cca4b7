/*
 * Defines the register set that the DOS calls of shutdown and the speed governor share.
 */
#include "system/registers.h"

#include "system/program_globals.h"

namespace PROGRAM_NAMESPACE {

PROGRAM_GLOBAL(pc::RegisterSet, register_set, );

}  // namespace PROGRAM_NAMESPACE
