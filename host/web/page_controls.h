#pragma once
#include <string>

#include "host/shared/controls.h"

// The controls that act where the program waits, written for the page (page_controls in
// page_bridge.h), which draws them; the table itself is host/shared's.
namespace web_host {

// The controls as JSON: {"controls": [{"role": "answer", "words": "Yes"}, ...],
// "typed": "ABC...", "stick": true, "buttons": "Done"}; a control is tapped by its place
// in the list (page_control).
std::string controls_json(const host_shared::Controls& controls);

}  // namespace web_host
