/*
 * Writes a run's journal as bytes and reads it back strictly. journal_header and journal_record
 * make the bytes; read_journal takes them apart through the Bytes reader, first the header with
 * its CRC-32, then record after record through read_record, each with its own CRC-8. A record's
 * time is the difference from the one before, so records only make sense in order and from the
 * start. Writer and reader mirror each other: a change to one needs the same change in the other,
 * and a new format_version. The rest works out what ties a journal to a build: its version,
 * program names and data file digest.
 */
#include "host/shared/journal.h"

#include "host/shared/kept_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>

namespace host_shared {

namespace {

constexpr std::string_view magic = "SUNNYJNL";
constexpr uint8_t format_version = 1;
constexpr size_t longest_name = 32;
constexpr uint32_t ticks_per_day = 0x1800B0;
constexpr uint32_t largest_ohms = 100'000;
// The kind byte: the low three bits hold the kind and the next one at_poll, so a key before a poll
// is 0x01 | 0x08 = 0x09. read_record refuses a byte with other bits set.
constexpr uint8_t kind_bits = 0x07, at_poll_bit = 0x08;

// Older versions whose journals replay here: those whose machine and programs are this
// build's. A release that changes either empties the list; one that changes neither adds
// the version before it.
constexpr std::string_view same_machine_versions[] = {"1.0.0"};

uint32_t crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        // The subtraction makes a mask of the lowest bit, all ones or all zeros, so the polynomial
        // is applied only where a one is shifted out.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// CRC-8 (polynomial 07h): one byte a record, which finds any one or two flipped bits in it.
uint8_t crc8(std::string_view bytes) {
    uint8_t crc = 0;
    for (const char c : bytes) {
        crc ^= uint8_t(c);
        for (int bit = 0; bit < 8; ++bit) crc = uint8_t((crc & 0x80) != 0 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02. The
// loop runs at least once, so that zero still gives one byte.
void put_varint(std::string& out, uint64_t value) {
    do {
        const auto low = uint8_t(value & 0x7F);
        value >>= 7;
        out += char(value != 0 ? low | 0x80 : low);
    } while (value != 0);
}

template <typename Number>
void put_little_endian(std::string& out, Number value) {
    // Shifting the value, rather than copying its memory, gives the same bytes whatever the byte
    // order of the host.
    for (size_t i = 0; i < sizeof value; ++i) out += char(uint8_t(uint64_t(value) >> (8 * i)));
}

// Reads the bytes in order; every read past the end or out of range leaves it failed.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    size_t at() const { return at_; }
    bool at_end() const { return at_ == bytes_.size(); }
    bool ran_out() const { return ran_out_; }
    std::string_view taken_since(size_t from) const { return bytes_.substr(from, at_ - from); }

    std::optional<uint8_t> byte() {
        if (at_ >= bytes_.size()) {
            ran_out_ = true;
            return std::nullopt;
        }
        return uint8_t(bytes_[at_++]);
    }
    std::optional<std::string_view> take(size_t count) {
        // Compares with what is left, since at_ + count could overflow; at_ never passes the size,
        // so the subtraction cannot.
        if (bytes_.size() - at_ < count) {
            ran_out_ = true;
            // Going to the end makes later reads of one byte or more fail too, so a caller may
            // read several fields and test them together afterwards.
            at_ = bytes_.size();
            return std::nullopt;
        }
        const std::string_view taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    template <typename Number>
    std::optional<Number> little_endian() {
        const auto taken = take(sizeof(Number));
        if (!taken) return std::nullopt;
        uint64_t value = 0;
        for (size_t i = 0; i < sizeof(Number); ++i) value |= uint64_t(uint8_t((*taken)[i])) << (8 * i);
        return Number(value);
    }
    // A varint of at most 64 bits, in its shortest form (a longer one is no journal's).
    std::optional<uint64_t> varint(bool& malformed) {
        uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const auto b = byte();
            if (!b) return std::nullopt;
            const uint64_t part = *b & 0x7F;
            // The tenth byte starts at bit 63, so only its lowest bit fits into the value; more
            // would be lost in the shift.
            if (shift == 63 && part > 1) break;
            value |= part << shift;
            if ((*b & 0x80) == 0) {
                // A last byte of zero after others adds nothing: 80 00 would be a second way to
                // write 0, which is written 00.
                if (*b == 0 && shift > 0) break;
                return value;
            }
        }
        // Tells a bad number from one whose bytes ran out, which also gives nothing but leaves the
        // flag alone; read_record calls the first damaged and the second cut.
        malformed = true;
        return std::nullopt;
    }

private:
    std::string_view bytes_;
    size_t at_ = 0;
    bool ran_out_ = false;
};

// Takes visible ASCII without the space. Bytes from 0x80 up fail whether char is signed or not,
// and an empty text passes, so the caller tests for that itself.
bool printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

JournalReading refused(std::string message) { return {std::nullopt, std::move(message)}; }

// The record at the reader's place, or why it is none: cut (the bytes ran out inside it)
// or damaged.
enum class RecordRead { whole, cut, damaged };
// Checks each field as it comes, and the CRC-8 last. `record` may be half filled unless the result
// is whole, so the caller must not keep it otherwise.
RecordRead read_record(Bytes& in, pc::Nanoseconds previous, JournalRecord& record) {
    const size_t from = in.at();
    bool malformed = false;
    const auto delta = in.varint(malformed);
    if (!delta) return malformed ? RecordRead::damaged : RecordRead::cut;
    // The sum would pass the largest time and wrap round to an early one, breaking the time order
    // of the records.
    if (*delta > ~pc::Nanoseconds{0} - previous) return RecordRead::damaged;
    record.time = previous + *delta;
    const auto kind = in.byte();
    if (!kind) return RecordRead::cut;
    if ((*kind & ~(kind_bits | at_poll_bit)) != 0) return RecordRead::damaged;
    record.at_poll = (*kind & at_poll_bit) != 0;
    switch (*kind & kind_bits) {
        case uint8_t(JournalRecord::Kind::mark):
            record.kind = JournalRecord::Kind::mark;
            if (record.at_poll) return RecordRead::damaged;
            break;
        case uint8_t(JournalRecord::Kind::key): {
            record.kind = JournalRecord::Kind::key;
            // One test serves both bytes: they are read in this order, and where the first is
            // missing the reader is at its end, so the second is missing too.
            const auto character = in.byte(), scan_code = in.byte();
            if (!scan_code) return RecordRead::cut;
            record.key = {*character, *scan_code};
            break;
        }
        case uint8_t(JournalRecord::Kind::stick): {
            record.kind = JournalRecord::Kind::stick;
            for (uint32_t& ohms : record.stick.ohms) {
                const auto value = in.varint(malformed);
                if (!value) return malformed ? RecordRead::damaged : RecordRead::cut;
                // Checked while still 64 bits wide; after the cast a huge value could look like a
                // small one.
                if (*value > largest_ohms) return RecordRead::damaged;
                ohms = uint32_t(*value);
            }
            const auto buttons = in.byte();
            if (!buttons) return RecordRead::cut;
            if ((*buttons & ~3u) != 0) return RecordRead::damaged;
            record.stick.buttons = {(*buttons & 1u) != 0, (*buttons & 2u) != 0};
            break;
        }
        default: return RecordRead::damaged;
    }
    // Taken before the check byte is read, so it spans the time, the kind and the fields: the same
    // bytes that journal_record sums.
    const std::string_view body = in.taken_since(from);
    const auto check = in.byte();
    if (!check) return RecordRead::cut;
    return *check == crc8(body) ? RecordRead::whole : RecordRead::damaged;
}

// The data file as DOS opens it from the drive's directory: its first bytes, up to far
// more than the real one holds, and its size. Anything but a regular file gives the digest
// of nothing, and no read waits or fails loudly (the programs say what is wrong).
uint64_t digest_of_data_file(const std::string& drive_directory) {
    constexpr size_t largest = 16 << 20;
    const std::filesystem::path path = std::filesystem::path(drive_directory) / "KPX_AIRD.DB";
    std::error_code error;
    // Comes before the open, because opening a FIFO for reading would wait for a writer.
    if (!std::filesystem::is_regular_file(path, error)) return data_file_digest({});
    const uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    std::string bytes(size_t(std::min<uintmax_t>(error ? 0 : size, largest)), '\0');
    file.read(bytes.data(), std::streamsize(bytes.size()));
    // Keeps only what was really read; the zeros that filled the string would otherwise count in
    // the digest.
    bytes.resize(size_t(std::max<std::streamsize>(file.gcount(), 0)));
    // The size tells apart files that agree in the part read: two of 20 and 21 MiB with the same
    // first 16 MiB get different digests.
    return data_file_digest(bytes) ^ uint64_t(error ? 0 : size);
}

}  // namespace

std::string_view project_version() { return SUNNY_JET_VERSION; }

JournalReading read_journal_file(const std::filesystem::path& file, std::string_view programs, const std::string& drive_directory) {
    const std::optional<std::string> bytes = read_kept_file(file, largest_journal);
    if (!bytes) return refused("The journal " + file.string() + " cannot be read.");
    JournalReading reading = read_journal(*bytes, journal_reader(drive_directory));
    // Comes after read_journal, so a damaged or unsuitable journal is refused for that reason
    // first. The note on a cut journal passes through with the reading.
    if (reading.journal && !programs.empty() && reading.journal->start.programs != programs) {
        return refused("This is a journal of \"" + reading.journal->start.programs + "\", not of \"" + std::string(programs) +
                       "\": replay it with the command that made it.");
    }
    return reading;
}

std::optional<std::filesystem::path> running_journal_file(std::string_view programs) {
    const auto state = state_home();
    if (!state) return std::nullopt;
    return *state / "sunny-jet" / (std::string(programs) + ".journal");
}

// The names keep the order given, so programs named A and B give "A+B", and B before A counts as
// another run.
JournalStart journal_start(std::initializer_list<const pc::ProgramImage*> programs, const pc::MachineConfig& config) {
    std::string names;
    for (const pc::ProgramImage* program : programs) {
        if (!names.empty()) names += '+';
        names.append(pc::program_name(*program));
    }
    return {std::string(project_version()), names, config.start_tick_count, digest_of_data_file(config.drive_directory)};
}

JournalReader journal_reader(const std::string& drive_directory) {
    return {std::string(project_version()), digest_of_data_file(drive_directory)};
}

bool same_machine_version(std::string_view version, std::string_view this_version) {
    return version == this_version ||
           std::find(std::begin(same_machine_versions), std::end(same_machine_versions), version) != std::end(same_machine_versions);
}

uint64_t data_file_digest(std::string_view bytes) {
    uint64_t digest = 0xCBF29CE484222325ull;
    for (const char c : bytes) digest = (digest ^ uint8_t(c)) * 0x100000001B3ull;
    return digest;
}

// Each name is preceded by its size in one byte, and read_journal takes at most longest_name
// characters, so both the version and the joined program names must keep to that.
std::string journal_header(const JournalStart& start) {
    std::string out(magic);
    out += char(format_version);
    for (const std::string* text : {&start.version, &start.programs}) {
        out += char(uint8_t(text->size()));
        out += *text;
    }
    put_little_endian(out, start.start_tick_count);
    put_little_endian(out, start.data_digest);
    // The sum is worked out before its own bytes are appended, so it covers all that stands before
    // it, from the magic on.
    put_little_endian(out, crc32(out));
    return out;
}

// previous_time must be that of the record written just before, or 0 for the first, and not later
// than this one's. A mark 300 ns after the last record is AC 02, then 00 for its kind, then the
// check byte.
std::string journal_record(const JournalRecord& record, pc::Nanoseconds previous_time) {
    std::string out;
    put_varint(out, record.time - previous_time);
    out += char(uint8_t(record.kind) | (record.at_poll ? at_poll_bit : 0));
    switch (record.kind) {
        case JournalRecord::Kind::mark: break;
        case JournalRecord::Kind::key:
            out += char(record.key.character);
            out += char(record.key.scan_code);
            break;
        case JournalRecord::Kind::stick:
            for (const uint32_t ohms : record.stick.ohms) put_varint(out, ohms);
            // The first button is bit 0 and the second bit 1, so both held give 3.
            out += char((record.stick.buttons[0] ? 1 : 0) | (record.stick.buttons[1] ? 2 : 0));
            break;
    }
    out += char(crc8(out));
    return out;
}

JournalReading read_journal(std::string_view bytes, const JournalReader& reader) {
    Bytes in(bytes);
    const auto first = in.take(magic.size());
    if (!first || *first != magic) return refused("This is no Sunny Jet journal.");
    const auto format = in.byte();
    if (!format) return refused("The journal is cut short in its header.");
    if (*format != format_version) {
        return refused("The journal is of format " + std::to_string(*format) + ", which this Sunny Jet (" + reader.version +
                       ") does not read.");
    }
    Journal journal;
    const auto version_size = in.byte();
    // A missing size counts as 0 so that the reads can go on; the test below, after the last
    // field, catches what was missing.
    const auto version = in.take(version_size.value_or(0));
    const auto programs_size = in.byte();
    const auto programs = in.take(programs_size.value_or(0));
    const auto ticks = in.little_endian<uint32_t>();
    const auto digest = in.little_endian<uint64_t>();
    // Noted before the checksum is read, since the checksum does not cover itself.
    const size_t header_size = in.at();
    const auto check = in.little_endian<uint32_t>();
    if (!version_size || !version || !programs_size || !programs || !ticks || !digest || !check) {
        return refused("The journal is cut short in its header.");
    }
    // A matching checksum only shows that the bytes are as they were written, so the ranges are
    // tested as well.
    if (*check != crc32(bytes.substr(0, header_size)) || version->size() > longest_name || !printable(*version) ||
        programs->size() > longest_name || programs->empty() || !printable(*programs) || *ticks >= ticks_per_day) {
        return refused("The journal is damaged: its header does not hold together.");
    }
    journal.start = {std::string(*version), std::string(*programs), *ticks, *digest};
    if (!same_machine_version(journal.start.version, reader.version)) {
        return refused("The journal was made by Sunny Jet " + journal.start.version + ", whose machine or programs differ from this one's (" +
                       reader.version + "): it cannot be replayed here.");
    }
    if (journal.start.data_digest != reader.data_digest) {
        return refused("The journal was made with another data file than the KPX_AIRD.DB here: it cannot be replayed with this one.");
    }
    // The first record counts from 0, as InputRoute does after start_journal.
    pc::Nanoseconds previous = 0;
    while (!in.at_end()) {
        JournalRecord record;
        switch (read_record(in, previous, record)) {
            case RecordRead::whole: break;
            case RecordRead::cut:
                // The half-read record was not added, so the journal ends with the last whole one
                // and is still returned, with this note.
                return {std::move(journal), "The journal ends inside a record, as after a crash: it goes on up to its last whole record."};
            case RecordRead::damaged:
                // The whole journal is refused, since later times build on this record. The byte
                // named is where reading stopped, not where the record starts.
                return refused("The journal is damaged: a record at byte " + std::to_string(in.at()) + " does not hold together.");
        }
        journal.records.push_back(record);
        previous = record.time;
    }
    return {std::move(journal), ""};
}

}  // namespace host_shared
