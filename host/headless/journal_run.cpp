/*
 * Looks up the program images a journal names and runs them in order against its replayed records,
 * with one lookup serving both the refusal on reading and the run.
 */
#include "host/headless/journal_run.h"

#include "pc/host_contract.h"

namespace headless {

std::vector<const pc::ProgramImage*> journal_programs(const std::string& names) {
    if (names == "intro+game") return {&intro::intro_program(), &game::game_program()};
    if (names == "game") return {&game::game_program()};
    if (names == "intro") return {&intro::intro_program()};
    return {};
}

host_shared::JournalReading read_playable_journal(const std::filesystem::path& file, const std::string& drive_directory) {
    host_shared::JournalReading reading = host_shared::read_journal_file(file, "", drive_directory);
    if (reading.journal && journal_programs(reading.journal->start.programs).empty()) {
        // Built before the reset, since it takes the name from the journal.
        reading.message = "a journal of \"" + reading.journal->start.programs + "\", which this host does not play";
        reading.journal.reset();
    }
    return reading;
}

int run_journal(HeadlessHost& host, const host_shared::Journal& journal) {
    host.replay(journal);
    host.stop_after(journal.end(), 0);
    int code = 0;
    for (const pc::ProgramImage* program : journal_programs(journal.start.programs)) {
        code = pc::run_program(*program);
        // Stopping at the limit also gives code 0, so the time is tested too: otherwise the game
        // would start after an intro cut off by the journal's end.
        if (code != 0 || pc::virtual_now() > journal.end()) break;
    }
    return code;
}

}  // namespace headless
