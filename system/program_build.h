#pragma once

// The shared folders are compiled once for each program. Each build lives in the
// program's namespace, so both can be linked into one binary with their own globals;
// the few routines that differ keep both forms side by side, chosen here.
#if defined(PROGRAM_GAME) && !defined(PROGRAM_INTRO)
#define PROGRAM_NAMESPACE game
#elif defined(PROGRAM_INTRO) && !defined(PROGRAM_GAME)
#define PROGRAM_NAMESPACE intro
#else
#error "build for exactly one program: define PROGRAM_GAME or PROGRAM_INTRO"
#endif
