#pragma once
#include <chrono>
#include <optional>
#include <string_view>

#include "pc/host_contract.h"

// Deliberate change: ESC that would end the game asks first. The first ESC only shows the
// question over the picture; a second one while it shows reaches the program, so that a
// child's stray press loses no flight. A setting turns the question off for those who
// want the PC's own ESC.
namespace host_shared {

class QuitQuestion {
public:
    using Clock = std::chrono::steady_clock;
    // How long the question waits for its second ESC.
    static constexpr auto time_to_answer = std::chrono::seconds(4);
    static constexpr std::string_view words = "Stop flying? Esc again to stop";

    void set_asking(bool asking) { asking_ = asking; }
    bool asking() const { return asking_; }
    // The program waits at `point` now (the loop tells every turn).
    void follow(pc::WaitingPoint point) { declared_ |= point != pc::WaitingPoint::none; }
    // A player's ESC where the program waits at `point`: whether it is to reach the
    // program now. Where ESC cannot end the game it always does. Where nothing is read it
    // asks once the programs have declared where they wait, since the key would wait in
    // the buffer for whatever reads next; a program that declares nothing reads its ESC.
    bool lets_through(pc::WaitingPoint point, Clock::time_point now);
    // Whether the question shows at `now`.
    bool showing(Clock::time_point now) const { return asked_ && now < *asked_ + time_to_answer; }

private:
    bool asking_ = true;
    bool declared_ = false;
    std::optional<Clock::time_point> asked_;
};

}  // namespace host_shared
