#include "host/shared/pad_player.h"

#include "host/shared/controls.h"

namespace host_shared {

namespace {

using pc::WaitingPoint;

// A stick pushed past half way is a direction, as it is a full push on the game port.
constexpr int16_t stick_push = 16384;

std::array<bool, 4> directions(const PadReading& pad) {
    return {pad.up || pad.y < -stick_push, pad.down || pad.y > stick_push, pad.left || pad.x < -stick_push,
            pad.right || pad.x > stick_push};
}

pc::KeyStroke named(pc::Key key) { return *pc::named_key_stroke(key, pc::Shift::none); }

constexpr std::array<pc::Key, 4> arrows{pc::Key::up, pc::Key::down, pc::Key::left, pc::Key::right};

// The answers the pad picks from where a program waits, each pressing a control's keys.
std::vector<const Control*> choices(const Controls& controls) {
    std::vector<const Control*> chosen;
    for (const Control& control : controls.controls) {
        if (control.role == ControlRole::answer) chosen.push_back(&control);
    }
    return chosen;
}

const Control* control_of(const Controls& controls, ControlRole role) {
    for (const Control& control : controls.controls) {
        if (control.role == role) return &control;
    }
    return nullptr;
}

void press(const Control* control, PadActions& actions) {
    if (control != nullptr) actions.strokes.insert(actions.strokes.end(), control->keys.begin(), control->keys.end());
}

}  // namespace

std::optional<PadPicker> PadPlayer::picker() const {
    if (!connected_) return std::nullopt;
    const Controls controls = controls_at(waiting_);
    PadPicker picker{{}, row_, column_, {}};
    if (!controls.typed.empty()) {
        for (size_t at = 0; at < controls.typed.size(); at += letters_a_row) {
            std::vector<std::string_view>& row = picker.rows.emplace_back();
            for (size_t i = at; i < std::min(controls.typed.size(), at + letters_a_row); ++i) row.push_back(controls.typed.substr(i, 1));
        }
        picker.help = "A type  B rub out  START done";
        return picker;
    }
    const std::vector<const Control*> chosen = choices(controls);
    if (chosen.empty()) return std::nullopt;
    std::vector<std::string_view>& row = picker.rows.emplace_back();
    for (const Control* control : chosen) row.push_back(control->words);
    picker.help = "A choose";
    return picker;
}

// A new waiting point starts its picker at the first choice.
void PadPlayer::follow(const pc::Waiting& waiting) {
    if (waiting.point != waiting_.point) row_ = column_ = 0;
    waiting_ = waiting;
}

// Where the pad answers through the picker the port's stick is centred with its buttons
// up: a field would take a push for a letter and a button for ENTER, on top of the
// picker's answer. In flight, and where nothing is declared, it is the pad.
PadActions PadPlayer::actions_now() const {
    PadActions actions;
    const bool on_port = waiting_.point == WaitingPoint::flight || waiting_.point == WaitingPoint::none;
    if (connected_ && on_port) actions.stick = pad_stick(pad_);
    return actions;
}

// Steering by the arrows, where the game does not time the stick; where it does, the
// stick on the port steers and an arrow as well would move the plane twice.
void PadPlayer::steer(Direction direction, PadActions& actions) const {
    if (!waiting_.times_stick) actions.strokes.push_back(named(arrows[size_t(direction)]));
}

// The d-pad moves round the picker's rows, from one end to the other.
void PadPlayer::move_choice(Direction direction) {
    const std::optional<PadPicker> shown = picker();
    if (!shown) return;
    const auto wrap = [](int value, int size) { return (value % size + size) % size; };
    const int rows = int(shown->rows.size());
    switch (direction) {
        case up: row_ = wrap(row_ - 1, rows); break;
        case down: row_ = wrap(row_ + 1, rows); break;
        case left: column_ = wrap(column_ - 1, int(shown->rows[size_t(row_)].size())); break;
        case right: column_ = wrap(column_ + 1, int(shown->rows[size_t(row_)].size())); break;
    }
    column_ = std::min(column_, int(shown->rows[size_t(row_)].size()) - 1);
}

void PadPlayer::choose(PadActions& actions) const {
    const Controls controls = controls_at(waiting_);
    if (!controls.typed.empty()) {
        const size_t at = size_t(row_ * letters_a_row + column_);
        if (at < controls.typed.size()) {
            const std::vector<pc::KeyStroke> typed = pc::text_strokes(controls.typed.substr(at, 1));
            actions.strokes.insert(actions.strokes.end(), typed.begin(), typed.end());
        }
        return;
    }
    // Past a box or a page A goes on, with no picker over the picture.
    const std::vector<const Control*> chosen = choices(controls);
    if (chosen.empty()) press(control_of(controls, ControlRole::go_on), actions);
    if (size_t(column_) < chosen.size()) press(chosen[size_t(column_)], actions);
}

PadActions PadPlayer::read(const PadReading& pad, bool connected, const pc::Waiting& waiting, Clock::time_point now) {
    follow(waiting);
    if (!connected) {
        const bool in_flight = connected_ && waiting_.point == WaitingPoint::flight;
        *this = PadPlayer{};
        seen_ = true;
        waiting_ = waiting;
        PadActions actions;
        actions.pause = in_flight;
        return actions;
    }
    const PadReading before = connected_ ? pad_ : PadReading{};
    connected_ = seen_ = true;
    pad_ = pad;
    PadActions actions = actions_now();
    const std::array<bool, 4> held = directions(pad), held_before = directions(before);
    for (int d = up; d <= right; ++d) {
        const auto direction = Direction(d);
        if (!held[size_t(d)]) next_repeat_[size_t(d)].reset();
        if (!held[size_t(d)] || held_before[size_t(d)]) continue;
        actions.pressed = true;
        if (waiting_.point == WaitingPoint::flight) {
            steer(direction, actions);
            next_repeat_[size_t(d)] = now + repeat_delay;
        } else {
            move_choice(direction);
        }
    }
    const auto went_down = [&](bool PadReading::*button) { return pad.*button && !(before.*button); };
    if (went_down(&PadReading::a) || went_down(&PadReading::b) || went_down(&PadReading::start) || went_down(&PadReading::back)) {
        actions.pressed = true;
    }
    const Controls controls = controls_at(waiting_);
    if (waiting_.point != WaitingPoint::flight) {
        if (went_down(&PadReading::a)) choose(actions);
        if (went_down(&PadReading::b) && !controls.typed.empty()) press(control_of(controls, ControlRole::rub_out), actions);
    }
    if (pad.start && pad.back && !(before.start && before.back)) {
        // Host convenience: Back and Start together, in either order, ask for the host's
        // settings, and give neither ENTER nor ESC.
        actions.settings = true;
        back_since_.reset();
    } else {
        if (went_down(&PadReading::start)) actions.strokes.push_back(named(pc::Key::enter));
        if (went_down(&PadReading::back)) back_since_ = now;
    }
    if (!pad.back) back_since_.reset();
    return actions;
}

PadActions PadPlayer::turn(const pc::Waiting& waiting, Clock::time_point now) {
    follow(waiting);
    PadActions actions = actions_now();
    if (back_since_ && now - *back_since_ >= leave_hold) {
        back_since_.reset();
        actions.strokes.push_back(named(pc::Key::escape));
    }
    for (int d = up; d <= right; ++d) {
        std::optional<Clock::time_point>& next = next_repeat_[size_t(d)];
        if (waiting_.point != WaitingPoint::flight) next.reset();
        if (!next || now < *next) continue;
        steer(Direction(d), actions);
        *next += repeat_period;
        if (*next <= now) *next = now + repeat_period;
    }
    return actions;
}

}  // namespace host_shared
