#include "system/shutdown.h"

#include <array>
#include <cstddef>

#include "pc/software_interrupt.h"
#include "system/registers.h"

namespace PROGRAM_NAMESPACE {

namespace {

using RestoreSteps = std::array<void (*)(), size_t(RestoreStep::count)>;

// Filled before the program starts, by the registrations of the layers linked into it.
RestoreSteps& restore_steps() {
    static RestoreSteps steps{};
    return steps;
}

}  // namespace

RestoreStepRegistration::RestoreStepRegistration(RestoreStep step, void (*routine)()) {
    restore_steps()[size_t(step)] = routine;
}

void restore_machine() {
    for (void (*step)() : restore_steps()) {
        if (step != nullptr) step();
    }
}

void exit_program(uint8_t code) {
    register_set.ax = pc::make_word(0x4C, code);
    pc::system_interrupt(0x21, register_set, register_set);
    // DOS function 4Ch does not come back.
    __builtin_unreachable();
}

}  // namespace PROGRAM_NAMESPACE
