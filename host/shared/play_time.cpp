/*
 * Sums the steady-clock gaps that end in a count.
 */
#include "host/shared/play_time.h"

namespace host_shared {

void PlayTime::count(Clock::time_point now) {
    // The first count adds nothing.
    if (last_ && now > *last_) played_ += now - *last_;
    last_ = now;
}

}  // namespace host_shared
