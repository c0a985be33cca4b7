#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/host_event.h"
#include "pc/host_contract.h"

// The journal of a run: the start (the clock at power-on, the version, the data file's
// digest, the programs) and then what reached the machine at what virtual time: key
// strokes, the stick, and marks of time passing. The machine is deterministic, so the
// journal replays a run exactly. docs/journal-format.md gives the bytes.
namespace host_shared {

struct JournalStart {
    std::string version;            // the project's version that wrote it
    std::string programs;           // the programs' names in the order they run, joined by "+"
    uint32_t start_tick_count = 0;  // the BIOS tick count at power-on
    uint64_t data_digest = 0;       // data_file_digest of the data file
    bool operator==(const JournalStart&) const = default;
};

struct JournalRecord {
    enum class Kind : uint8_t { mark = 0, key = 1, stick = 2 };
    pc::Nanoseconds time = 0;
    Kind kind = Kind::mark;
    bool at_poll = false;   // applied just before a keyboard poll at `time`, not at a sync
    pc::KeyStroke key{};    // key
    StickState stick{};     // stick
    bool operator==(const JournalRecord&) const = default;
};

struct Journal {
    JournalStart start;
    std::vector<JournalRecord> records;  // in time order
    // The virtual time up to which the run is known: the last record's.
    pc::Nanoseconds end() const { return records.empty() ? 0 : records.back().time; }
};

// The journal's first bytes, and a record's, to be appended one after the other.
std::string journal_header(const JournalStart& start);
std::string journal_record(const JournalRecord& record, pc::Nanoseconds previous_time);

// What this build replays: its version, and the digest of the data file it would open.
struct JournalReader {
    std::string version;
    uint64_t data_digest = 0;
};

// A journal read strictly. Refused (no journal, and why in words for a person) where it
// is no journal, damaged, hostile, of a format or a version whose machine and programs
// differ from this one's, or of another data file. A journal cut inside its last record
// (a crash while it was written) is read up to its last whole record, and says so.
struct JournalReading {
    std::optional<Journal> journal;
    std::string message;  // why it was refused, or a note on what was dropped; empty when whole
};
JournalReading read_journal(std::string_view bytes, const JournalReader& reader);

// A digest of the data file's bytes (FNV-1a, 64 bits): tells one data file from another,
// as a check against a mix-up, not against forgery.
uint64_t data_file_digest(std::string_view bytes);

// This build's version, which its journals carry.
std::string_view project_version();
// The start of a run of these programs on a machine powered on so: this build's version,
// and the digest of the data file in the drive's directory (of nothing where it cannot
// be read: the programs then say what is wrong).
JournalStart journal_start(std::initializer_list<const pc::ProgramImage*> programs, const pc::MachineConfig& config);
// What this build replays, with the data file in the drive's directory.
JournalReader journal_reader(const std::string& drive_directory);

// The journal kept in a file, as this build replays it with the data file in the drive's
// directory, for these programs (their names as in JournalStart; empty: any): refused with
// the reason where it cannot be read or replayed.
JournalReading read_journal_file(const std::filesystem::path& file, std::string_view programs, const std::string& drive_directory);

// Where a host that can go on after being killed keeps the running journal of these
// programs: $XDG_STATE_HOME/sunny-jet/PROGRAMS.journal (else ~/.local/state/...); nothing
// where no such folder can be worked out.
std::optional<std::filesystem::path> running_journal_file(std::string_view programs);
// The largest journal a host reads: some days of play.
constexpr size_t largest_journal = 256 << 20;

// Whether a journal written by `version` replays on this build, of `this_version`: the
// same version, or an older one whose machine and programs are the same.
bool same_machine_version(std::string_view version, std::string_view this_version);

}  // namespace host_shared
