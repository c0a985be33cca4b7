#include "host/speaker/master_volume.h"

#include <algorithm>
#include <cmath>

namespace speaker {

std::string window_title(std::string_view note) {
    std::string title = "Sunny Jet";
    if (!note.empty()) title.append(" - ").append(note);
    return title;
}

MasterVolume::MasterVolume(int step) : step_(std::clamp(step, 0, top_step)) {}

double MasterVolume::gain() const {
    if (step_ == 0) return 0.0;
    return std::pow(10.0, (step_ - top_step) * decibels_a_step / 20.0);
}

void MasterVolume::change(int by, Clock::time_point now) {
    step_ = std::clamp(step_ + by, 0, top_step);
    shown_until_ = now + shown_for;
}

std::string MasterVolume::note(Clock::time_point now) const {
    if (now >= shown_until_) return {};
    if (step_ == 0) return "volume off";
    return "volume " + std::to_string(step_) + " of " + std::to_string(top_step);
}

}  // namespace speaker
