#pragma once

namespace game {

// The two-line box in the top right quarter of the screen with the player's name and
// "Press ENTER To Play". pair is a zero-terminated first line followed at once by the
// zero-terminated second. Returns after ENTER with the screen under the box as it was.
void message_box(const char* pair);

}  // namespace game
