#pragma once

// The page's key events as a US PC keyboard gives them to DOS: the browser's key code
// (the key's place) and key value (what it types), with Shift, Ctrl and Alt. No browser
// and no machine here, so that the mapping can be checked anywhere.
#include <string_view>
#include <vector>

#include "pc/host_contract.h"

namespace web_host {

struct PageKey {
    int volume_step = 0;                // F8 and F9: the master volume a step down or up
    std::vector<pc::KeyStroke> strokes;  // what goes into the BIOS's buffer
    bool kept = false;                   // whether the page keeps the event from the browser
};

PageKey page_key_strokes(std::string_view code, std::string_view key, bool shift, bool ctrl, bool alt);

}  // namespace web_host
