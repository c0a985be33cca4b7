#pragma once
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"

// The intro's two title animations as the speaker played them, for tests built for the
// game: this file's routine is built for the intro alone.
namespace speaker_test {

// What the speaker did through a stretch of a program: the port writes and the changes
// the headless host logged.
struct SpeakerRecord {
    std::vector<pc::PortWrite> writes;
    std::vector<headless::SpeakerChange> changes;
};

// The first title animation's and the second's, each from its own start.
std::pair<SpeakerRecord, SpeakerRecord> title_tunes_heard();

}  // namespace speaker_test
