#pragma once
#include <cstdint>
#include <vector>

#include "pc/far_pointer.h"

namespace pc {

// Every global of a program, with the value it has when the program starts. Running
// a program puts each one back, so the same program can run again on one machine.
class GlobalRegistry {
public:
    using Reset = void (*)();
    void add(Reset reset) { resets_.push_back(reset); }
    void reset_all() const {
        for (Reset reset : resets_) reset();
    }

private:
    std::vector<Reset> resets_;
};

struct GlobalStartValue {
    GlobalStartValue(GlobalRegistry& registry, GlobalRegistry::Reset reset) { registry.add(reset); }
};

// A place for a program's static areas inside its data segment, handed out in order
// at the program's start.
FarPtr reserve_static_area(uint16_t size);
FarPtr reserve_static_text(const char* text);

struct ProgramImage {
    const char* name;
    void (*entry)();
    GlobalRegistry& (*globals)();
};

// Runs a program's entry on the machine until it ends through DOS function 4Ch (or the
// host stops the machine) and returns the exit code. Video memory, the registers, the
// interrupt vectors and the keyboard buffer carry over from one program to the next.
int run_program(const ProgramImage& program);

// Thrown by DOS function 4Ch and caught by run_program.
struct ProgramExit {
    int code;
};

// The exit code a program gets when the host stops the machine (the window closed).
constexpr int stopped_by_host_exit_code = 130;

}  // namespace pc

// Defines a program global with its start value, registered with the program's
// registry `program_globals()`.
#define PROGRAM_GLOBAL(type, name, ...)                                              \
    type name{__VA_ARGS__};                                                          \
    static const ::pc::GlobalStartValue name##_start_value {                         \
        program_globals(), [] { name = type{__VA_ARGS__}; }                          \
    }

// Defines a static area of the program's data segment holding a text; `name` is its
// far pointer. DOS requests that take a name read it from there.
#define PROGRAM_STATIC_TEXT(name, text)                                              \
    ::pc::FarPtr name{};                                                             \
    static const ::pc::GlobalStartValue name##_start_value {                         \
        program_globals(), [] { name = ::pc::reserve_static_text(text); }            \
    }

// Defines a static area of the program's data segment; `name` is its far pointer.
#define PROGRAM_STATIC_AREA(name, size)                                              \
    ::pc::FarPtr name{};                                                             \
    static const ::pc::GlobalStartValue name##_start_value {                         \
        program_globals(), [] { name = ::pc::reserve_static_area(size); }            \
    }
