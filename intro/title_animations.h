#pragma once

namespace intro {

// Two figures slide in and meet over a backdrop, a picture is uncovered column by
// column, then the figures change frames on the marked notes of title_tune_1. Expects
// the file open, arena_top at arena_mark and title_tune_1 selected.
void title_animation_1();
// A two-frame figure crosses the screen to title_tune_2, then the closing picture.
// Releases the first animation's pictures itself.
void title_animation_2();

}  // namespace intro
