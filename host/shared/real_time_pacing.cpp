#include "host/shared/real_time_pacing.h"

namespace host_shared {

RealTimePacing::Clock::duration RealTimePacing::real_after(pc::Nanoseconds virtual_time) const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(pace_.real_after(virtual_time)));
}

pc::Nanoseconds RealTimePacing::virtual_at(Clock::time_point real) const {
    const auto since = std::chrono::duration_cast<std::chrono::nanoseconds>(real - origin_).count();
    return since <= 0 ? 0 : pc::Nanoseconds(since) * pace_.virtual_part / pace_.real_part;
}

void RealTimePacing::restart(pc::Nanoseconds virtual_now, Clock::time_point real_now) {
    origin_ = real_now - real_after(virtual_now);
}

void RealTimePacing::set_speed(speaker::Pace pace, pc::Nanoseconds virtual_now, Clock::time_point real_now) {
    pace_ = pace;
    restart(virtual_now, real_now);
}

RealTimePacing::Clock::duration RealTimePacing::wait(pc::Nanoseconds virtual_now, Clock::time_point real_now) {
    const Clock::time_point due = origin_ + real_after(virtual_now);
    if (due >= real_now) return due - real_now;
    if (real_now - due > most_behind) restart(virtual_now, real_now);
    return Clock::duration::zero();
}

// Deliberate change: where there is nothing to see or hear (the speed measurement on a
// blank screen), no one can tell the time, so no one waits for it.
RealTimePacing::Clock::duration RealTimePacing::wait_for_what_shows(pc::Nanoseconds virtual_now, Clock::time_point real_now) {
    if (!pc::nothing_to_see_or_hear()) return wait(virtual_now, real_now);
    restart(virtual_now, real_now);
    return Clock::duration::zero();
}

}  // namespace host_shared
