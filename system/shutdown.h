#pragma once
#include <cstdint>

#include "system/program_build.h"

namespace PROGRAM_NAMESPACE {

// What restore_machine undoes, in the order it undoes it. Each layer registers the step
// for what it set up, so that this layer needs to know none of them: the speaker
// silenced, the resource file closed, the game's blocks freed, the tick vector
// restored, 80 x 25 text mode.
enum class RestoreStep { speaker, resource_file, blocks, speed_governor, video_mode, count };

// Registers, at namespace scope in the layer that owns it, the routine for one step.
struct RestoreStepRegistration {
    RestoreStepRegistration(RestoreStep step, void (*routine)());
};

// Undoes what the program set up, on every way out: every registered step in order.
void restore_machine();
// Ends the process through DOS function 4Ch with the exit code.
[[noreturn]] void exit_program(uint8_t code);

}  // namespace PROGRAM_NAMESPACE
