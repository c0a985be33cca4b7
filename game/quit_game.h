#pragma once

namespace game {

// The game's one orderly way out: speaker silent, file closed, blocks freed, tick
// vector restored, text mode, exit code 0.
[[noreturn]] void quit_game();

}  // namespace game
