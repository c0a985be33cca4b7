#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>

#include "pc/host_contract.h"

// Plays programs as DOS ran them from a batch file: one after another on one machine,
// in one window, each only if the one before ended with exit code 0 and the window is
// still open. A program that ends with a non-zero code leaves its last screen up until a
// key, a gamepad button or the window's close. Returns the last exit code (non-zero
// when the window was closed).
namespace sdl_host {

class SdlHost;

// Without a usable display it refuses at once, with exit code 1. The data file is looked
// for as find_data_directory says, the installed data directory given relative to the
// executable's own. `started`, if given, is called
// with the host before the first program runs (benchmarks put their own host around it).
// With a journal file named, plays it back instead (RealTimeHost::watch); a journal it
// cannot replay is refused with its reason on standard error and exit code 1, before the
// window opens. Where SUNNY_JET_REPLAY_CHECK names a file, a replay's check is written
// there (host_shared::ReplayCheck), for the tests that hold hosts against each other.
int play_programs(std::initializer_list<const pc::ProgramImage*> programs, const char* installed_data_directory,
                  const std::function<void(SdlHost&)>& started = {}, const std::filesystem::path& replay = {});

}  // namespace sdl_host
