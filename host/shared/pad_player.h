#pragma once
#include <array>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "host/shared/gamepad_axis.h"
#include "host/shared/host_event.h"
#include "pc/host_contract.h"

// A gamepad alone plays everything, the same on every host: in flight the d-pad and the
// stick steer and A and B are the joystick's buttons; where a field or a question waits,
// a picker the host draws over the picture chooses with the d-pad and answers with A
// (letters typed, B rubbing out); Start is ENTER everywhere; Back held for a second is
// ESC; Back and Start together open the host's settings. What each choice presses comes
// from the controls table (host/shared/controls.h).
namespace host_shared {

// What a host draws where the pad chooses: rows of choices, the chosen one, and a line
// saying what the buttons do.
struct PadPicker {
    std::vector<std::vector<std::string_view>> rows;
    int row = 0, column = 0;
    std::string_view help;
    bool operator==(const PadPicker&) const = default;
};

// What a reading of the pad, or the loop's turn, asks of the loop.
struct PadActions {
    std::vector<pc::KeyStroke> strokes;  // pressed in this order
    StickState stick;                    // joystick A as the port is to have it
    bool pressed = false;                // a button went down (it ends a pause, and does nothing else then)
    bool pause = false;                  // the pad was pulled out in flight
    bool settings = false;               // Back and Start together: the host's settings
};

class PadPlayer {
public:
    using Clock = std::chrono::steady_clock;
    // Back held this long presses ESC, once a hold.
    static constexpr auto leave_hold = std::chrono::seconds(1);
    // A direction held in flight repeats its arrow as a held key does.
    static constexpr auto repeat_delay = std::chrono::milliseconds(300);
    static constexpr auto repeat_period = std::chrono::milliseconds(60);
    // Letters and digits a row in the letter picker.
    static constexpr int letters_a_row = 9;

    // The pad as it is now, or its going (connected false).
    PadActions read(const PadReading& pad, bool connected, const pc::Waiting& waiting, Clock::time_point now);
    // The loop's turn: a new waiting point, Back held, a direction repeating.
    PadActions turn(const pc::Waiting& waiting, Clock::time_point now);
    // Whether a pad has been plugged in since the start: the port keeps a stick from then.
    bool seen() const { return seen_; }
    // The picker to draw now; none in flight, where nothing waits, or without a pad.
    std::optional<PadPicker> picker() const;

private:
    enum Direction { up, down, left, right };
    void follow(const pc::Waiting& waiting);
    void steer(Direction direction, PadActions& actions) const;
    void move_choice(Direction direction);
    void choose(PadActions& actions) const;
    PadActions actions_now() const;

    PadReading pad_{};
    bool connected_ = false;
    bool seen_ = false;
    pc::Waiting waiting_{};
    int row_ = 0, column_ = 0;
    std::optional<Clock::time_point> back_since_;
    std::array<std::optional<Clock::time_point>, 4> next_repeat_{};
};

}  // namespace host_shared
