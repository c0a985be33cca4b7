/*
 * Checks host_shared::controls_at by turning its answer into one line of text and comparing that
 * with an expected line for each waiting point. The role and key names are glued together in a
 * fixed order: controls first, then typed characters, stick and buttons. Whole strings are
 * compared, so an extra control, a missing key or a changed order fails just as a wrong word does.
 */
#include "host/shared/controls.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/support/key_name.h"

namespace {

using pc::WaitingPoint;

using test_support::key_name;

// No default case, so a compiler that warns about unhandled enumerators can point out a new role
// here. A value that matches no case ends as "?", which then shows in the compared text.
const char* role_name(host_shared::ControlRole role) {
    switch (role) {
        case host_shared::ControlRole::steer: return "steer";
        case host_shared::ControlRole::answer: return "answer";
        case host_shared::ControlRole::rub_out: return "rub out";
        case host_shared::ControlRole::done: return "done";
        case host_shared::ControlRole::go_on: return "go on";
        case host_shared::ControlRole::leave: return "leave";
    }
    return "?";
}

// Pieces of text, one after the other.
std::string joined(std::initializer_list<std::string_view> pieces) {
    // The characters are copied here, so the views need to stay valid only until the call returns
    // and temporaries may be passed as pieces.
    std::string text;
    for (std::string_view piece : pieces) text.append(piece);
    return text;
}

// The controls as one line: each as "role 'words' KEYS", then the field's characters,
// the stick and the buttons where they act.
std::string described(const host_shared::Controls& controls) {
    std::string text;
    for (const host_shared::Control& control : controls.controls) {
        // An empty text means this is the first control, so no separator goes before it. Two
        // controls become "go on 'Go on' ENTER; leave 'End the game' ESC".
        text.append(joined({text.empty() ? "" : "; ", role_name(control.role), " '", control.words, "'"}));
        for (const pc::KeyStroke& key : control.keys) text.append(joined({" ", key_name(key)}));
    }
    // From here on each part brings its own "; " whether or not a control came before it.
    if (!controls.typed.empty()) text.append(joined({"; types ", controls.typed}));
    if (controls.stick) text.append("; stick steers");
    if (!controls.joystick_buttons.empty()) text.append(joined({"; buttons '", controls.joystick_buttons, "'"}));
    return text;
}

// The controls at each waiting point, without the joystick and with it (its buttons
// read, its stick timed) where the program can read it there.
TEST(Controls, OnlyWhatActsAtEachWaitingPoint) {
    // Leaving comes last among the controls at each point below that has any, so these endings
    // carry their own separator. The key is ESC in both; only the words differ.
    const std::string_view game_leave = "; leave 'End the game' ESC";
    const std::string_view intro_leave = "; leave 'Leave the intro' ESC";
    const std::string letter_field =
        joined({"rub out 'Rub out' BACKSPACE; done 'Done' ENTER", game_leave, "; types ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"});
    // Strokes count in order: answering 2 is BACKSPACE, then 2, then ENTER. No typed characters
    // are expected here, unlike at the letter field.
    const std::string digit_field = joined(
        {"answer '1' BACKSPACE 1 ENTER; answer '2' BACKSPACE 2 ENTER; answer '3' BACKSPACE 3 ENTER", game_leave});
    const std::string message = joined({"go on 'Go on' ENTER", game_leave});
    const std::string flight =
        joined({"steer 'Up' UP; steer 'Down' DOWN; steer 'Left' LEFT; steer 'Right' RIGHT", game_leave});
    const std::string play_again =
        joined({"answer 'Play again' y; answer 'New level' l; answer 'All done' n", game_leave});
    const std::string page = joined({"go on 'Go on' ENTER", intro_leave});
    const std::string intro_menu = joined({"answer 'Start' p; answer 'Instructions' i", intro_leave});
    // The two flags after the point are buttons read and stick timed. Setting both still gives an
    // empty text at none and adds nothing at play_again; in flight only the timed stick adds a
    // part. The empty text is spelled std::string() because all the pairs must have one type for
    // the list to be deduced.
    for (const auto& [waiting, expected] : {
             std::pair{pc::Waiting{WaitingPoint::none}, std::string()},
             std::pair{pc::Waiting{WaitingPoint::none, true, true}, std::string()},
             std::pair{pc::Waiting{WaitingPoint::letter_field}, letter_field},
             std::pair{pc::Waiting{WaitingPoint::letter_field, true, true}, joined({letter_field, "; buttons 'Done'"})},
             std::pair{pc::Waiting{WaitingPoint::digit_field}, digit_field},
             std::pair{pc::Waiting{WaitingPoint::digit_field, true, true}, joined({digit_field, "; buttons 'Done'"})},
             std::pair{pc::Waiting{WaitingPoint::yes_no_answer},
                       joined({"answer 'Yes' BACKSPACE y ENTER; answer 'No' BACKSPACE n ENTER", game_leave})},
             std::pair{pc::Waiting{WaitingPoint::message}, message},
             std::pair{pc::Waiting{WaitingPoint::message, true, true}, joined({message, "; buttons 'Go on'"})},
             std::pair{pc::Waiting{WaitingPoint::play_again}, play_again},
             std::pair{pc::Waiting{WaitingPoint::play_again, true, true}, play_again},
             std::pair{pc::Waiting{WaitingPoint::flight}, flight},
             std::pair{pc::Waiting{WaitingPoint::flight, true, false}, flight},
             std::pair{pc::Waiting{WaitingPoint::flight, true, true}, joined({flight, "; stick steers"})},
             std::pair{pc::Waiting{WaitingPoint::page}, page},
             std::pair{pc::Waiting{WaitingPoint::page, true, false}, joined({page, "; buttons 'Go on'"})},
             std::pair{pc::Waiting{WaitingPoint::intro_menu}, intro_menu},
             std::pair{pc::Waiting{WaitingPoint::intro_menu, true, false}, intro_menu},
         }) {
        EXPECT_EQ(described(host_shared::controls_at(waiting)), expected)
            << "point " << int(waiting.point) << ", buttons " << waiting.reads_buttons << ", stick " << waiting.times_stick;
    }
}

}  // namespace
