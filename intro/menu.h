#pragma once

namespace intro {

// The menu: P goes on and returns, I shows the twelve instruction pages one after the
// other and then the menu again; any other key beeps.
void run_menu();

}  // namespace intro
