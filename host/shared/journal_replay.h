#pragma once
#include <cstddef>

#include "host/shared/input_route.h"
#include "host/shared/journal.h"

// A journal played back into the machine: each record at the virtual time it came, at a
// sync or just before a keyboard poll as it came, through the input route (which writes
// it down again where a journal is being written).
namespace host_shared {

class JournalReplay {
public:
    explicit JournalReplay(Journal journal) : journal_(std::move(journal)) {}

    const Journal& journal() const { return journal_; }
    // Applies the records due at this moment, in their order.
    void apply_due(pc::Nanoseconds now, bool at_poll, InputRoute& route);
    // When the next record falls due (at a sync: a host asks for its sync then), or
    // nothing where none is left.
    std::optional<pc::Nanoseconds> next_time() const;
    // Whether every record has been applied and the machine has reached the journal's end.
    bool finished(pc::Nanoseconds now) const { return next_ == journal_.records.size() && now >= journal_.end(); }

private:
    Journal journal_;
    size_t next_ = 0;
};

}  // namespace host_shared
