#include "tests/speaker/title_tunes_heard.h"

#include "intro/title_animations.h"
#include "pc/program.h"
#include "resources/resource_arena.h"
#include "resources/resource_file.h"
#include "system/program_globals.h"
#include "tests/support/data_directory.h"

namespace speaker_test {

std::pair<SpeakerRecord, SpeakerRecord> title_tunes_heard() {
    headless::HeadlessHost host(pc::MachineConfig{.drive_directory = test_support::data_directory()});
    intro::program_globals().reset_all();
    intro::open_resources(pc::reserve_static_text("KPX_AIRD.DB"));
    intro::arena_mark = intro::arena_top;
    intro::title_animation_1();
    SpeakerRecord first{host.port_writes(), host.speaker_changes()};
    intro::title_animation_2();
    SpeakerRecord second{host.port_writes(), host.speaker_changes()};
    // The second starts from what the first left the speaker doing.
    second.writes.erase(second.writes.begin(), second.writes.begin() + ptrdiff_t(first.writes.size()));
    second.changes.erase(second.changes.begin(), second.changes.begin() + ptrdiff_t(first.changes.size()) - 1);
    return {std::move(first), std::move(second)};
}

}  // namespace speaker_test
