#pragma once
#include <chrono>
#include <optional>

// Host convenience: a play-time limit a parent sets. It counts the real time the machine
// runs, never the time it stands paused or hidden, and says when the limit has passed; the
// loop then lets the flight in progress end and answers the play-again question for a rest.
namespace host_shared {

class PlayTime {
public:
    using Clock = std::chrono::steady_clock;
    // The limits a parent chooses from; zero is none.
    static constexpr int limit_minutes[] = {0, 15, 30, 45, 60};

    // The limit from now on; zero turns it off.
    void set_limit(Clock::duration limit) { limit_ = limit; }
    // The machine ran until now since the last count or resume.
    void count(Clock::time_point now);
    // The machine runs again at `now` after standing: the time it stood is not counted.
    void resume(Clock::time_point now) { last_ = now; }
    Clock::duration played() const { return played_; }
    // Whether a limit is set and the time played has reached it.
    bool up() const { return limit_ > Clock::duration::zero() && played_ >= limit_; }

private:
    Clock::duration limit_{};
    Clock::duration played_{};
    std::optional<Clock::time_point> last_;
};

}  // namespace host_shared
