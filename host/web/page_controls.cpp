/*
 * Writes the controls that act now as JSON for the page, and turns a tap on one of them back into
 * keys. The two directions are tied together by the order of the list alone: the page sends back a
 * control's place, which is looked up in the running host's current list.
 */
#include "host/web/page_controls.h"

#include <emscripten.h>

#include "host/web/json_words.h"
#include "host/web/web_host.h"

namespace web_host {

namespace {

std::string_view role_name(host_shared::ControlRole role) {
    using host_shared::ControlRole;
    switch (role) {
        case ControlRole::steer: return "steer";
        case ControlRole::answer: return "answer";
        case ControlRole::rub_out: return "rub_out";
        case ControlRole::done: return "done";
        case ControlRole::go_on: return "go_on";
        case ControlRole::leave: return "leave";
    }
    // Reached only by a value outside the enumerators above; without a default case, a compiler
    // can warn when a new role is not handled.
    return "answer";
}

}  // namespace

std::string controls_json(const host_shared::Controls& controls) {
    std::string text = "{\"controls\": [";
    for (std::size_t i = 0; i < controls.controls.size(); ++i) {
        const host_shared::Control& control = controls.controls[i];
        if (i > 0) text += ", ";
        text += "{\"role\": " + json_string(role_name(control.role)) + ", \"words\": " + json_string(control.words) + "}";
    }
    text += "], \"typed\": " + json_string(controls.typed) + ", \"stick\": " + (controls.stick ? "true" : "false") +
            ", \"buttons\": " + json_string(controls.joystick_buttons) + "}";
    return text;
}

}  // namespace web_host

// A control the page shows, tapped: its keys go to the machine as one event. A place
// past the list (the controls changed under the finger) does nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void page_control(int index) {
    web_host::WebHost* host = web_host::running_host();
    // No host runs between two runs, while the end screen is up, so a tap then is dropped.
    if (host == nullptr) return;
    const std::vector<host_shared::Control>& shown = host->controls().controls;
    if (index < 0 || std::size_t(index) >= shown.size()) return;
    host->queue({.kind = host_shared::HostEvent::Kind::strokes, .strokes = shown[std::size_t(index)].keys});
}
