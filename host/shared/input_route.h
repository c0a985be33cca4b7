#pragma once
#include <optional>
#include <string_view>

#include "host/shared/host_event.h"
#include "pc/host_contract.h"

// The one way a player's keys, typed text and stick reach the machine, whatever the host:
// a key's stroke into the keyboard buffer, or else the text it types; typed text's
// characters; the stick onto the game port. Called on the machine's thread only.
namespace host_shared {

class InputRoute {
public:
    // A key that the host did not keep, with the text it types where it gives no stroke.
    void key(const KeyPress& press, pc::Shift shift, std::string_view typed);
    // Text as a keyboard or an input method types it.
    void text(std::string_view typed, pc::Shift shift);
    // A key stroke as it is, for a script that names the PC's keys.
    void stroke(pc::KeyStroke stroke);
    // The stick: the first reading attaches it to the port, which keeps it from then on.
    void stick(const StickState& stick);

private:
    std::optional<StickState> stick_;
};

}  // namespace host_shared
