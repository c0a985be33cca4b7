#pragma once

// The shared folders are compiled once for each program. Each build lives in the
// program's namespace, so both can be linked into one binary with their own globals;
// a routine that differs between them has a form for each in a file of its own
// (name_game.cpp and name_intro.cpp, or in the program's folder), chosen by the
// program's source list; #if is kept for a one-line difference.
#if defined(PROGRAM_GAME) && !defined(PROGRAM_INTRO)
#define PROGRAM_NAMESPACE game
#elif defined(PROGRAM_INTRO) && !defined(PROGRAM_GAME)
#define PROGRAM_NAMESPACE intro
#else
#error "build for exactly one program: define PROGRAM_GAME or PROGRAM_INTRO"
#endif
