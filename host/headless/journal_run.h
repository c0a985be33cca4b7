#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/shared/journal.h"

// A journal played back on the headless host: its programs in its order, up to its end.
namespace headless {

// The programs a journal names, in their order; nothing where it names others.
std::vector<const pc::ProgramImage*> journal_programs(const std::string& names);

// The journal in a file, as this host plays it with the data file in the drive's
// directory: refused with the reason where it cannot be read or names programs this host
// does not have.
host_shared::JournalReading read_playable_journal(const std::filesystem::path& file, const std::string& drive_directory);

// Replays the journal on the host (powered on with journal_config of its start), running
// its programs one after the other until one fails or the journal ends; returns the last
// exit code.
int run_journal(HeadlessHost& host, const host_shared::Journal& journal);

}  // namespace headless
