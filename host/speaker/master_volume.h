#pragma once
#include <chrono>
#include <string>
#include <string_view>

// The player's volume over all the speaker's sound, set on two keys that the host keeps
// from the programs: ten steps of 3 dB down from the speaker's full drive, and off. The
// host shows it for a moment after each change. Plain C++ for every host.
namespace speaker {

// The window's title: the game's name, with a note after it while there is one
// ("Sunny Jet - volume 8 of 10").
std::string window_title(std::string_view note = {});

class MasterVolume {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int top_step = 10;
    // 6 dB below the full drive, which was as loud as a PC speaker gets.
    static constexpr int first_step = 8;
    static constexpr double decibels_a_step = 3.0;
    static constexpr Clock::duration shown_for = std::chrono::seconds(2);

    // Starts at a step a player chose before (kept between off and the top step).
    explicit MasterVolume(int step = first_step);

    int step() const { return step_; }
    // The factor on every sample: 1 at the top step, 0 at step 0.
    double gain() const;
    // A step up (+1) or down (-1), kept between off and the top step.
    void change(int by, Clock::time_point now);
    // For a while after a change, the volume in words ("volume 6 of 10", "volume off");
    // otherwise nothing.
    std::string note(Clock::time_point now) const;

private:
    int step_ = first_step;
    Clock::time_point shown_until_{};
};

}  // namespace speaker
