#pragma once
#include <chrono>

#include "host/speaker/pace.h"
#include "pc/host_contract.h"

// Keeps the machine's virtual clock on real time: the host sleeps whenever the program
// runs ahead, so a frame, a beep or a tune lasts what the cost table says it lasts.
namespace host_shared {

class RealTimePacing {
public:
    using Clock = std::chrono::steady_clock;
    // Behind by more than this (a slow computer, a debugger), the clock gives up the
    // lost time instead of racing to make it up.
    static constexpr std::chrono::milliseconds most_behind{250};

    RealTimePacing(pc::Nanoseconds virtual_now, Clock::time_point real_now) { restart(virtual_now, real_now); }
    // Makes virtual time `virtual_now` fall at `real_now`, as after a pause.
    void restart(pc::Nanoseconds virtual_now, Clock::time_point real_now);
    // From `virtual_now` on, virtual time runs at this pace against real time: faster
    // for fast-forward, slower for a slow motion.
    void set_speed(speaker::Pace pace, pc::Nanoseconds virtual_now, Clock::time_point real_now);
    // How long to sleep before virtual time `virtual_now` is due; zero when it is late.
    Clock::duration wait(pc::Nanoseconds virtual_now, Clock::time_point real_now);
    // How long a host sleeps at a sync: as wait, but while nothing can be seen or heard
    // the machine runs ahead, and real time is taken up again from where it then stands.
    Clock::duration wait_for_what_shows(pc::Nanoseconds virtual_now, Clock::time_point real_now);
    // The virtual time due at a real time: what the machine shows then.
    pc::Nanoseconds virtual_at(Clock::time_point real) const;

private:
    Clock::duration real_after(pc::Nanoseconds virtual_time) const;

    Clock::time_point origin_;  // the real time at virtual time 0
    speaker::Pace pace_;
};

}  // namespace host_shared
