/*
 * Keeps one registry of globals for each program's build.
 */
#include "system/program_globals.h"

namespace PROGRAM_NAMESPACE {

pc::GlobalRegistry& program_globals() {
    // Built on the first call, so static initialisers can already use it.
    static pc::GlobalRegistry registry;
    return registry;
}

}  // namespace PROGRAM_NAMESPACE
