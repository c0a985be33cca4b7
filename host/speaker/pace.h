#pragma once
#include "pc/host_contract.h"

// How fast the machine's time runs against real time: `virtual_part` virtual seconds in
// every `real_part` real seconds. The pacing sleeps by it, and the sound stretches every
// speaker state by it, each tone keeping its pitch.
namespace speaker {

struct Pace {
    pc::Nanoseconds virtual_part = 1, real_part = 1;

    // The real time that a stretch of virtual time takes.
    pc::Nanoseconds real_after(pc::Nanoseconds virtual_time) const { return virtual_time * real_part / virtual_part; }
    bool operator==(const Pace&) const = default;
};

inline constexpr Pace real_pace{1, 1};
inline constexpr Pace three_quarter_pace{3, 4};
inline constexpr Pace half_pace{1, 2};

}  // namespace speaker
