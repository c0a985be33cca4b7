#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "host/shared/host_event.h"
#include "host/shared/journal.h"
#include "pc/host_contract.h"

// The one way a player's keys, typed text and stick reach the machine, whatever the host:
// a key's stroke into the keyboard buffer, or else the text it types; typed text's
// characters; the stick onto the game port. Once a journal is started, it writes down
// each of them with the machine's time. Called on the machine's thread only.
namespace host_shared {

class InputRoute {
public:
    // A key that the host did not keep, with the text it types where it gives no stroke.
    void key(const KeyPress& press, pc::Shift shift, std::string_view typed);
    // Text as a keyboard or an input method types it.
    void text(std::string_view typed, pc::Shift shift);
    // A key stroke as it is, for a script that names the PC's keys; at_poll where it
    // comes just before a keyboard poll rather than at a sync.
    void stroke(pc::KeyStroke stroke, bool at_poll = false);
    // The stick: the first reading attaches it to the port, which keeps it from then on.
    void stick(const StickState& stick, bool at_poll = false);
    // A record of a journal being replayed, into the machine as it came the first time.
    void replay(const JournalRecord& record);

    // Writes the journal from here on, after its header.
    void start_journal(const JournalStart& start);
    // At a host's turn: a mark of the time, where a second has passed since the last
    // record, so that a journal cut off later still tells how far the run had come.
    void mark_time(pc::Nanoseconds now);
    // The programs have ended: a mark of the time they ended at, where the replay ends.
    void end_journal(pc::Nanoseconds now);
    // The journal's bytes so far; empty where none was started.
    const std::string& journal() const { return journal_; }

private:
    bool press(pc::KeyStroke stroke, bool at_poll);
    void write(const JournalRecord& record);

    std::optional<StickState> stick_;
    std::string journal_;
    bool journaling_ = false;
    pc::Nanoseconds last_record_ = 0;
};

}  // namespace host_shared
