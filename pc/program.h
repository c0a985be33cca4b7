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

// What run_program needs of a program.
struct ProgramImage {
    const char* name;
    void (*entry)();
    GlobalRegistry& (*globals)();
};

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
