#pragma once

// The page's key events as a US PC keyboard gives them to DOS: the browser's key code
// (the key's place) and key value (what it types), with Shift, Ctrl and Alt, as the host's
// one form of a key going down. No browser and no machine here, so that the mapping can be
// checked anywhere.
#include <string_view>

#include "host/shared/host_event.h"

namespace web_host {

host_shared::HostEvent page_key_down(std::string_view code, std::string_view key, bool shift, bool ctrl, bool alt, bool repeat);
host_shared::KeyPress page_key_press(std::string_view code, std::string_view key);
// Whether the page keeps a key going down from the browser: a key of the host's, or one
// that gives the machine something.
bool page_keeps(const host_shared::HostEvent& key_down);

}  // namespace web_host
