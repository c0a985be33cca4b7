#pragma once

namespace intro {

// Three screens of four verse lines, each waiting for a key or, when switched on, a
// joystick button.
void show_verse();

}  // namespace intro
