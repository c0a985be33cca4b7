#pragma once
#include <string>

#include "pc/host_contract.h"

// A key stroke by the name a player knows it by, for tests to say which keys were pressed.
namespace test_support {

inline std::string key_name(const pc::KeyStroke& key) {
    if (key.character >= 0x20) return std::string(1, char(key.character));
    switch (key.character) {
        case 0x08: return "BACKSPACE";
        case 0x0D: return "ENTER";
        case 0x1B: return "ESC";
        default: break;
    }
    switch (key.scan_code) {
        case 0x48: return "UP";
        case 0x50: return "DOWN";
        case 0x4B: return "LEFT";
        case 0x4D: return "RIGHT";
        default: return "?";
    }
}

}  // namespace test_support
