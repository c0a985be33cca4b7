#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "host/shared/journal.h"

// Reads arbitrary bytes as a journal. The reader must refuse them with a message, or read
// a journal whose records, written again, give back exactly the bytes it read: it takes
// only the one way each record is written, so nothing it accepts means two things.
namespace {

const host_shared::JournalReader& reader() {
    static const host_shared::JournalReader here =
        host_shared::journal_reader(std::filesystem::path(SUNNY_JET_DATA_FILE).parent_path().string());
    return here;
}

void fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const host_shared::JournalReading reading = host_shared::read_journal(bytes, reader());
    if (!reading.journal) {
        if (reading.message.empty()) fail("a journal refused without a message");
        return 0;
    }
    std::string again = host_shared::journal_header(reading.journal->start);
    pc::Nanoseconds previous = 0;
    for (const host_shared::JournalRecord& record : reading.journal->records) {
        again += host_shared::journal_record(record, previous);
        previous = record.time;
    }
    if (bytes.substr(0, again.size()) != again) fail("the records read, written again, differ from the bytes read");
    if (reading.message.empty() != (again.size() == bytes.size())) fail("a cut journal not said to be cut, or a whole one said to be");
    return 0;
}
