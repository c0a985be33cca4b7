#pragma once

// The page's key events as a US PC keyboard gives them to DOS: the browser's key code
// (the key's place) and key value (what it types), with Shift, Ctrl and Alt; and the keys
// the host keeps. No browser
// and no machine here, so that the mapping can be checked anywhere.
#include <string_view>
#include <vector>

#include "host/shared/host_key.h"
#include "pc/host_contract.h"

namespace web_host {

struct PageKey {
    host_shared::HostKey host = host_shared::HostKey::other;  // what the key is to the host
    std::vector<pc::KeyStroke> strokes;  // what goes into the BIOS's buffer
    bool kept = false;                   // whether the page keeps the event from the browser
};

host_shared::HostKey host_key(std::string_view code);
PageKey page_key_strokes(std::string_view code, std::string_view key, bool shift, bool ctrl, bool alt);

}  // namespace web_host
