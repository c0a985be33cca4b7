#pragma once
#include <array>
#include <cstdint>

namespace game {

// One character and its terminator: the level field and the joystick answer.
extern std::array<char, 2> answer_buffer;

// Asks the name (kept when same_player is 1), the level and, for a new player, whether
// a joystick is used. Leaves the speaker off.
void player_entry_form(int16_t same_player);

}  // namespace game
