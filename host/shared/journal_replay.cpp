#include "host/shared/journal_replay.h"

namespace host_shared {

// A record that came before a poll waits for that poll, and one that came at a sync for
// a sync; one whose moment has passed (which an exact replay never sees) goes at once.
void JournalReplay::apply_due(pc::Nanoseconds now, bool at_poll, InputRoute& route) {
    while (next_ < journal_.records.size()) {
        const JournalRecord& record = journal_.records[next_];
        if (record.time > now || (record.time == now && record.at_poll != at_poll)) return;
        ++next_;
        route.replay(record);
    }
}

std::optional<pc::Nanoseconds> JournalReplay::next_time() const {
    if (next_ == journal_.records.size()) return std::nullopt;
    return journal_.records[next_].time;
}

}  // namespace host_shared
