#include "host/shared/controls.h"

namespace host_shared {

namespace {

using pc::WaitingPoint;

pc::KeyStroke named(pc::Key key) { return *pc::named_key_stroke(key, pc::Shift::none); }

pc::KeyStroke typed(char character) { return pc::text_strokes(std::string_view(&character, 1)).front(); }

// A one-character field's answer rubs out what the field held before it types the
// character and ENTER, so one press answers however the field stood.
Control field_answer(std::string_view words, char character) {
    return {ControlRole::answer, words, {named(pc::Key::backspace), typed(character), named(pc::Key::enter)}};
}

Control key_answer(std::string_view words, char character) { return {ControlRole::answer, words, {typed(character)}}; }

Control go_on() { return {ControlRole::go_on, "Go on", {named(pc::Key::enter)}}; }

// ESC ends the intro at its loading screen, and the game at once.
Control leave(WaitingPoint point) {
    return {ControlRole::leave, escape_ends_game(point) ? "End the game" : "Leave the intro", {named(pc::Key::escape)}};
}

// The buttons are ENTER to the fields and the game's boxes, and go on past the intro's
// pages; in flight and at the game's menu they answer nothing.
std::string_view joystick_buttons_at(WaitingPoint point) {
    switch (point) {
        case WaitingPoint::letter_field:
        case WaitingPoint::digit_field:
        case WaitingPoint::yes_no_answer: return "Done";
        case WaitingPoint::message:
        case WaitingPoint::page: return "Go on";
        default: return {};
    }
}

// A name takes letters and digits; the stick's pushes, which type H, K, M or P there,
// are no control of a field.
constexpr std::string_view name_characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::vector<Control> controls_of(WaitingPoint point) {
    switch (point) {
        case WaitingPoint::none: return {};
        case WaitingPoint::letter_field:
            return {{ControlRole::rub_out, "Rub out", {named(pc::Key::backspace)}},
                    {ControlRole::done, "Done", {named(pc::Key::enter)}}};
        case WaitingPoint::digit_field: return {field_answer("1", '1'), field_answer("2", '2'), field_answer("3", '3')};
        case WaitingPoint::yes_no_answer: return {field_answer("Yes", 'y'), field_answer("No", 'n')};
        case WaitingPoint::message:
        case WaitingPoint::page: return {go_on()};
        case WaitingPoint::play_again:
            return {key_answer("Play again", 'y'), key_answer("New level", 'l'), key_answer("All done", 'n')};
        case WaitingPoint::flight:
            return {{ControlRole::steer, "Up", {named(pc::Key::up)}},
                    {ControlRole::steer, "Down", {named(pc::Key::down)}},
                    {ControlRole::steer, "Left", {named(pc::Key::left)}},
                    {ControlRole::steer, "Right", {named(pc::Key::right)}}};
        case WaitingPoint::intro_menu: return {key_answer("Start", 'p'), key_answer("Instructions", 'i')};
    }
    return {};
}

}  // namespace

bool escape_ends_game(WaitingPoint point) {
    return point != WaitingPoint::none && point != WaitingPoint::page && point != WaitingPoint::intro_menu;
}

Controls controls_at(const pc::Waiting& waiting) {
    Controls controls;
    controls.controls = controls_of(waiting.point);
    if (waiting.point == WaitingPoint::none) return controls;
    controls.controls.push_back(leave(waiting.point));
    if (waiting.point == WaitingPoint::letter_field) controls.typed = name_characters;
    controls.stick = waiting.point == WaitingPoint::flight && waiting.times_stick;
    if (waiting.reads_buttons) controls.joystick_buttons = joystick_buttons_at(waiting.point);
    return controls;
}

}  // namespace host_shared
