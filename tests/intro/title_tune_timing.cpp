// Plays both title animations on the headless host and prints each tune as it was
// heard (a marked note with *): note names, lengths, start and sounding in seconds,
// and the time a tune step took, which shows where the animation's pace changes.
//
//   title_tune_timing
#include <cstdio>

#include "intro/title_animations.h"
#include "intro/title_tunes.h"
#include "intro_run.h"
#include "pc/clock.h"
#include "pc/program.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/system/tune_transcript.h"

int main() {
    headless::HeadlessHost host(pc::MachineConfig{.drive_directory = intro_test::data_directory});
    intro::program_globals().reset_all();
    intro::open_resources(pc::reserve_static_text("KPX_AIRD.DB"));
    intro::arena_mark = intro::arena_top;
    intro::title_animation_1();
    std::printf("first animation ends at %.3f s\n", double(pc::virtual_now()) / 1e9);
    intro::title_animation_2();
    const auto& sound = host.speaker_changes();
    const std::vector<float> samples = tune_test::rendered(host);
    const size_t next = tune_test::print_tune("title_tune_1 (* a marked note)", intro::title_tune_1, sound, samples, 0);
    tune_test::print_tune("title_tune_2", intro::title_tune_2, sound, samples, next);
}
