/*
 * Runs the game and the intro under a headless host on altered copies of the data file and checks
 * how each run ends. The helpers at the top edit an in-memory copy, mostly through its index
 * entries, and the tables pair such an edit with the fault text it must cause. A parameterised
 * test picks a table row by number, the fixture writes the result into a temporary directory that
 * serves as the program's drive, and run_and_check starts the program and compares exit code,
 * message and machine state. The limit tests also feed in pictures that must be accepted, and
 * there expect a silent run until the host's time limit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/headless/headless_host.h"
#include "pc/dos_services.h"
#include "pc/far_heap.h"
#include "pc/far_pointer.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"

// Both programs, run whole on damaged copies of the real data file and on special files
// in its place: each must end with exit code 1 and a message that names the file, on a
// text screen and on standard error, with the file closed, no memory held, the tick
// vector as it was and the speaker silent.
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr pc::Nanoseconds second = 1'000'000'000ull;

// Read from disk once, on the first call, and shared as const by the tests that follow. Each test
// copies the vector before damaging it, so one case cannot leak into the next.
const Bytes& real_file() {
    static const Bytes bytes = [] {
        std::ifstream in(SUNNY_JET_DATA_FILE, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

// Words are stored low byte first: bytes 34h 12h read as 1234h. Nothing checks the range, so at +
// 1 must lie inside b.
uint16_t word_at(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void set_word(Bytes& b, size_t at, uint16_t value) {
    b[at] = uint8_t(value);
    b[at + 1] = uint8_t(value >> 8);
}

// The index entry of a resource: unpacked size, stored size, offset.
size_t entry_at(int resource) { return 2 + 8 * size_t(resource); }
uint16_t unpacked_size(const Bytes& b, int r) { return word_at(b, entry_at(r)); }
uint16_t stored_size(const Bytes& b, int r) { return word_at(b, entry_at(r) + 2); }
// The offset is a 32-bit value split over two words, low word first. For resource 14 the entry
// starts at 2 + 8 * 14 = 114, so the low word is at 118 and the high word at 120.
uint32_t offset_of(const Bytes& b, int r) { return word_at(b, entry_at(r) + 4) | uint32_t(word_at(b, entry_at(r) + 6)) << 16; }

// Rewrites just the eight index bytes. The record the entry used to point at stays in the file, so
// other entries that share it keep working.
void set_entry(Bytes& b, int r, uint16_t unpacked, uint16_t stored, uint32_t offset) {
    set_word(b, entry_at(r), unpacked);
    set_word(b, entry_at(r) + 2, stored);
    set_word(b, entry_at(r) + 4, uint16_t(offset));
    set_word(b, entry_at(r) + 6, uint16_t(offset >> 16));
}

// Gives a resource a record of its own at the end of the file, stored unpacked: a
// header saying width x height and byte_count, in a block of `size` bytes (the header
// cut short when size is below 6), pixels after it as given, then 55h.
void put_picture(Bytes& b, int r, int16_t width, int16_t height, uint16_t byte_count, uint16_t size,
                 const Bytes& pixels = {}) {
    // At least six bytes are allocated even for a shorter block, so the three header words can be
    // written in range; the resize below then cuts the record to the size asked for. Pixels passed
    // in must fit within size - 6 bytes, as the copy does not check.
    Bytes record(std::max<size_t>(size, 6), 0x55);
    set_word(record, 0, uint16_t(width));
    set_word(record, 2, uint16_t(height));
    set_word(record, 4, byte_count);
    std::copy(pixels.begin(), pixels.end(), record.begin() + 6);
    record.resize(size);
    // The entry has to be set before the insert, because the record's offset is the file size as
    // it is now. Equal unpacked and stored sizes mark the record as not packed.
    set_entry(b, r, size, size, uint32_t(b.size()));
    b.insert(b.end(), record.begin(), record.end());
}
// The consistent form: the count equals width x height and the block holds exactly header and
// pixels. For 80 x 200 that is a count of 16000 in a block of 16006 bytes, so a refusal can only
// come from the picture's dimensions.
void put_picture(Bytes& b, int r, int16_t width, int16_t height) {
    put_picture(b, r, width, height, uint16_t(width * height), uint16_t(6 + width * height));
}
// A header that its block, the resource's own, cannot hold.
void put_header(Bytes& b, int r, int16_t width, int16_t height, uint16_t byte_count) {
    // The block keeps the resource's present unpacked size, so the index looks ordinary and the
    // header alone is wrong. A backdrop block of 16006 bytes with a header of 7FFFh x 200 and a
    // count of 16000 has a count that fits, but a product of 6553400 that does not.
    put_picture(b, r, width, height, byte_count, unpacked_size(b, r));
}
// After this both resources name the same record in the file, with the same sizes. The record that
// `to` pointed at is left unreferenced unless another entry shares it.
void copy_entry(Bytes& b, int to, int from) {
    std::copy_n(b.begin() + std::ptrdiff_t(entry_at(from)), 8, b.begin() + std::ptrdiff_t(entry_at(to)));
}
// Resource `second`'s bytes start inside the pixels of `first`'s new record, where a
// header that says 7FFFh x 7FFFh lies.
void overlap(Bytes& b, int first, int16_t width, int16_t height, int second) {
    // The pixel bytes are three words, low byte first: 7FFFh, 7FFFh and 1. They directly follow
    // the first picture's own header, which stays valid, so the first resource loads and the
    // second one is refused.
    put_picture(b, first, width, height, uint16_t(width * height), uint16_t(6 + width * height),
                {0xFF, 0x7F, 0xFF, 0x7F, 0x01, 0x00});
    // The second block starts six bytes into the first record and is six bytes shorter, so both
    // end at the same byte. With 30 x 20 the record is 606 bytes long and the second resource
    // covers its last 600.
    const uint16_t size = uint16_t(width * height);
    set_entry(b, second, size, size, offset_of(b, first) + 6);
}

// Where the last run record of a packed resource's stream starts.
size_t last_run_record(const Bytes& b, int r) {
    const size_t start = offset_of(b, r), end = start + stored_size(b, r);
    size_t last = 0;
    for (size_t at = start; at < end;) {
        // A 27 opens a four-byte record: the marker, the count with its high byte first, then the
        // value to repeat. The whole record is skipped because its count or value may itself be
        // 27, and a byte-by-byte search would take that for a new record. Any other byte stands
        // for itself. A stream without a run gives 0.
        if (b[at] == 27) {
            last = at;
            at += 4;
        } else {
            ++at;
        }
    }
    return last;
}

// The resource each program loads first after its index: the game's start picture and
// the intro's backdrop, both packed.
struct Program {
    // run_and_check compares this text with "intro" to choose which program to start, so it is
    // more than a label for failure messages.
    const char* name;
    int first_picture;
};
// The tests tell the programs apart by the addresses of these two constants as well as by name, so
// table rows must point at them and not at copies.
constexpr Program game_program{"game", 14};
constexpr Program intro_program{"intro", 0};

// One way of spoiling the file that applies to both programs. The function receives the number of
// the picture the program loads first, so the same row hits resource 14 for the game and resource
// 0 for the intro.
struct Damage {
    const char* name;
    std::function<void(Bytes&, int picture)> damage;  // empty: no file at all
    // Only the middle of the message: run_and_check puts "Cannot use KPX_AIRD.DB: " before it and
    // a full stop after it, so the text here carries neither.
    const char* fault;                                 // what the message says
    const char* intro_fault = nullptr;                 // where the intro's differs
};

// The row number is the test parameter, and the name, made into an identifier, becomes part of the
// test's name. Names must therefore stay distinct once punctuation and spaces have turned into
// underscores.
const std::vector<Damage>& damages() {
    static constexpr const char* shorter = "the file is shorter than its index says";
    static constexpr const char* impossible = "an index entry has impossible sizes";
    static const std::vector<Damage> list{
        {"the file missing", nullptr, "the file cannot be opened"},
        {"an empty file", [](Bytes& b, int) { b.clear(); }, shorter},
        {"cut inside its count", [](Bytes& b, int) { b.resize(1); }, shorter},
        {"cut after its count", [](Bytes& b, int) { b.resize(2); }, shorter},
        {"cut inside the first index entry", [](Bytes& b, int) { b.resize(7); }, shorter},
        {"cut inside the index", [](Bytes& b, int) { b.resize(entry_at(400) + 3); }, shorter},
        {"cut at the index's last byte", [](Bytes& b, int) { b.resize(entry_at(word_at(b, 0)) - 1); }, shorter},
        {"cut right after the index", [](Bytes& b, int) { b.resize(entry_at(word_at(b, 0))); }, shorter},
        {"an index pointing past the end",
         [](Bytes& b, int r) {
             // Only the offset changes and both sizes stay plausible, so the entry can be refused
             // only by comparing it with the length of the file.
             const uint32_t past = uint32_t(b.size() + 100);
             set_word(b, entry_at(r) + 4, uint16_t(past));
             set_word(b, entry_at(r) + 6, uint16_t(past >> 16));
         },
         shorter},
        {"an unpacked size of 8000h", [](Bytes& b, int r) { set_word(b, entry_at(r), 0x8000); }, impossible},
        {"a stored size of FFFFh", [](Bytes& b, int r) { set_word(b, entry_at(r) + 2, 0xFFFF); }, impossible},
        {"a packed stream cut inside a run record",
         [](Bytes& b, int r) { set_word(b, entry_at(r) + 2, uint16_t(last_run_record(b, r) + 2 - offset_of(b, r))); },
         "a packed resource is cut short"},
        {"a packed stream expanding too long", [](Bytes& b, int r) { ++b[last_run_record(b, r) + 2]; },
         "a packed resource expands past its size"},
        {"a packed stream expanding too short", [](Bytes& b, int r) { --b[last_run_record(b, r) + 2]; },
         "a packed resource expands short of its size"},
        {"a packed stream overwriting its unread part",
         [](Bytes& b, int r) {
             // One run fills the whole block, over the empty run still to be read.
             const uint16_t unpacked = unpacked_size(b, r);
             // The size is split high byte first, as run records store their counts: a block of
             // 16006 bytes (3E86h) gives 27, 3Eh, 86h, 0. The second record has a count of zero,
             // so the total length is still right and only the overwriting is at fault.
             const Bytes stream{27, uint8_t(unpacked >> 8), uint8_t(unpacked), 0, 27, 0, 0, 0};
             std::copy(stream.begin(), stream.end(), b.begin() + offset_of(b, r));
             // The stored size must shrink to the eight bytes just written. Otherwise the rest of
             // the old stream would still count as input and the expansion would fail for a
             // different reason.
             set_word(b, entry_at(r) + 2, uint16_t(stream.size()));
         },
         "a packed resource overwrites its own unread part"},
        {"a picture of the wrong size for its role",
         [](Bytes& b, int r) {
             // The game's start picture and the intro's backdrop, given the index entry of a
             // small sprite: a full-screen picture that is not 80 x 200, or one that does
             // not fit the slide-in's place.
             for (int field = 0; field < 8; ++field) b[entry_at(r) + field] = b[entry_at(r == 14 ? 15 : 13) + field];
             // The intro's resource 0 has just been given the entry of resource 13, itself a
             // full-screen picture, so the backdrop's own size is still right. Giving resources 1
             // to 10 the same entry makes each of them 80 x 200 too, and two such blocks already
             // take 2 * 16006 = 32012 bytes, more than the 30000 in the expected message.
             if (r == 0) {
                 for (int k = 1; k <= 10; ++k) {
                     for (int field = 0; field < 8; ++field) b[entry_at(k) + field] = b[entry_at(13) + field];
                 }
             }
         },
         "resource 14 (the start picture) is not 80 x 200", "its pictures do not fit the 30000-byte arena"},
    };
    return list;
}

// Damage to one program's picture, which the other program never loads.
struct PictureDamage {
    const char* name;
    // Names the one program to run; the test does not start the other.
    const Program* program;
    std::function<void(Bytes&)> damage;
    const char* fault;
};

// The expected texts also fix the order of the checks. A backdrop 7FFFh wide is not 80 x 200
// either, yet the row expects the complaint about width x height, so the header has to be checked
// against its block before the picture is checked against its role. Rows built with put_picture
// and matching counts get past the first check and reach the second.
const std::vector<PictureDamage>& picture_damages() {
    static const std::vector<PictureDamage> list{
        // The intro's pictures, each against the places it is put.
        {"backdrop 7FFFh wide", &intro_program, [](Bytes& b) { put_header(b, 0, 0x7FFF, 200, 16000); },
         "resource 0 (the backdrop) does not hold width x height pixel bytes"},
        {"backdrop one row short", &intro_program, [](Bytes& b) { put_picture(b, 0, 80, 199); },
         "resource 0 (the backdrop) is not 80 x 200"},
        {"figure 7FFFh high", &intro_program, [](Bytes& b) { put_header(b, 1, 32, 0x7FFF, 0x7FFF); },
         "resource 1 (the figure from the right) does not hold width x height pixel bytes"},
        {"figure of a negative width", &intro_program, [](Bytes& b) { put_header(b, 2, -20, 27, 540); },
         "resource 2 (the figure from the left) does not hold width x height pixel bytes"},
        {"figure of no rows", &intro_program, [](Bytes& b) { put_header(b, 1, 32, 0, 0); },
         "resource 1 (the figure from the right) does not hold width x height pixel bytes"},
        {"figure from the right past the right edge", &intro_program, [](Bytes& b) { put_picture(b, 1, 79, 1); },
         "resource 1 (the figure from the right) would be drawn off the screen"},
        {"figure from the left past the row table", &intro_program, [](Bytes& b) { put_picture(b, 2, 2, 137); },
         "resource 2 (the figure from the left) would be drawn off the screen"},
        {"uncovered picture one column short", &intro_program, [](Bytes& b) { put_picture(b, 3, 26, 62); },
         "resource 3 (the uncovered picture) is smaller than the part that is uncovered"},
        {"uncovered picture one row short", &intro_program, [](Bytes& b) { put_picture(b, 3, 27, 61); },
         "resource 3 (the uncovered picture) is smaller than the part that is uncovered"},
        {"still picture past the right edge", &intro_program, [](Bytes& b) { put_picture(b, 5, 7, 1); },
         "resource 5 (a still picture) would be drawn off the screen"},
        {"still picture past the bottom", &intro_program, [](Bytes& b) { put_picture(b, 4, 1, 61); },
         "resource 4 (a still picture) would be drawn off the screen"},
        {"frame past the right edge", &intro_program, [](Bytes& b) { put_picture(b, 8, 38, 1); },
         "resource 8 (a frame of the figure from the left) would be drawn off the screen"},
        {"frame past the bottom", &intro_program, [](Bytes& b) { put_picture(b, 9, 1, 136); },
         "resource 9 (a frame of the figure from the right) would be drawn off the screen"},
        {"crossing frame wider than the screen", &intro_program, [](Bytes& b) { put_picture(b, 11, 81, 1); },
         "resource 11 (a frame of the crossing figure) is larger than the screen"},
        {"crossing frame 7FFFh wide", &intro_program, [](Bytes& b) { put_header(b, 12, 0x7FFF, 1, 0x7FFF); },
         "resource 12 (a frame of the crossing figure) does not hold width x height pixel bytes"},
        {"closing picture counting one byte less", &intro_program,
         [](Bytes& b) { put_picture(b, 13, 80, 200, 15999, 16006); },
         "resource 13 (the closing picture) does not hold width x height pixel bytes"},
        {"backdrop too short for a header", &intro_program, [](Bytes& b) { put_picture(b, 0, 0, 0, 0, 4); },
         "resource 0 (the backdrop) is too short to be a picture"},
        {"backdrop repeating a still picture's entry", &intro_program, [](Bytes& b) { copy_entry(b, 0, 5); },
         "resource 0 (the backdrop) is not 80 x 200"},
        {"crossing frame repeating the backdrop's entry", &intro_program, [](Bytes& b) { copy_entry(b, 12, 0); },
         "resource 12 (a frame of the crossing figure) is larger than the screen"},
        {"figure overlapping the index", &intro_program,
         [](Bytes& b) { set_entry(b, 1, unpacked_size(b, 1), unpacked_size(b, 1), 2); },
         "resource 1 (the figure from the right) does not hold width x height pixel bytes"},
        {"figure overlapping the other figure", &intro_program, [](Bytes& b) { overlap(b, 1, 30, 20, 2); },
         "resource 2 (the figure from the left) does not hold width x height pixel bytes"},
        // The game's, each role once with an impossible header or a repeated entry.
        {"start picture 7FFFh high", &game_program, [](Bytes& b) { put_header(b, 14, 80, 0x7FFF, 16000); },
         "resource 14 (the start picture) does not hold width x height pixel bytes"},
        {"start picture repeating a strip's entry", &game_program, [](Bytes& b) { copy_entry(b, 14, 64); },
         "resource 14 (the start picture) is not 80 x 200"},
        {"plane picture 7FFFh wide", &game_program, [](Bytes& b) { put_header(b, 15, 0x7FFF, 16, 176); },
         "resource 15 (a plane picture) does not hold width x height pixel bytes"},
        {"plane picture overlapping the other", &game_program, [](Bytes& b) { overlap(b, 15, 11, 16, 16); },
         "resource 16 (a plane picture) does not hold width x height pixel bytes"},
        {"plane mask of a negative height", &game_program, [](Bytes& b) { put_header(b, 17, 11, -16, 176); },
         "resource 17 (a mask) does not hold width x height pixel bytes"},
        {"rising object repeating the start picture's entry", &game_program, [](Bytes& b) { copy_entry(b, 19, 14); },
         "resource 19 (a rising object's picture) is not a sprite of 64 to 144 pixel bytes within the play field"},
        {"falling object 7FFFh high", &game_program, [](Bytes& b) { put_header(b, 27, 1, 0x7FFF, 0x7FFF); },
         "resource 27 (a falling object's picture) does not hold width x height pixel bytes"},
        {"strip repeating the start picture's entry", &game_program, [](Bytes& b) { copy_entry(b, 64, 14); },
         "resource 64 (a scenery strip) is not 1 x 112"},
        {"airport scene stored packed", &game_program, [](Bytes& b) { copy_entry(b, 39, 14); },
         "a screen picture is not stored whole and unpacked"},
        {"standing passenger 7FFFh wide", &game_program, [](Bytes& b) { put_header(b, 40, 0x7FFF, 0x7FFF, 1); },
         "resource 40 (a passenger picture) does not hold width x height pixel bytes"},
        {"boarding passenger repeating the start picture's entry", &game_program,
         [](Bytes& b) { copy_entry(b, 52, 14); }, "resource 52 (a passenger picture) would be drawn off the screen"},
    };
    return list;
}

// Each picture check at its limits, for every role in both programs: a picture at a
// limit (a width, a height, a byte count) is taken, one a column, a row or a byte past it
// is refused. A sprite's mask is given the sprite's size.
struct Size {
    int16_t width, height;
};
// Limits of one picture role. The expected message is put together from resource, role and fault,
// so these strings must match the program's wording exactly.
struct RoleLimits {
    const Program* program;
    int resource;
    // When a mask is named it is rewritten with the same dimensions as the sprite, for accepted
    // and refused sizes alike.
    int mask;  // -1: none
    const char* role;
    const char* fault;
    std::vector<Size> taken, refused;
};

// Most pairs keep one dimension at 1, so that only the other can cause the refusal: 78 x 1 is
// taken and 79 x 1 is not. Sprites have limits on their byte count too. For resource 15, 8 x 8 =
// 64 and 37 x 12 = 444 are taken, while 7 x 9 = 63 and 5 x 89 = 445 are refused although both
// dimensions are allowed. The upper bounds of 144 and 224 are tested in the same way, with 5 x 29
// = 145 and 15 x 15 = 225.
const std::vector<RoleLimits>& role_limits() {
    static constexpr const char* not_full_screen = "is not 80 x 200";
    static constexpr const char* off_screen = "would be drawn off the screen";
    static constexpr const char* uncovered = "is smaller than the part that is uncovered";
    static constexpr const char* larger = "is larger than the screen";
    static const std::vector<RoleLimits> list{
        {&intro_program, 0, -1, "the backdrop", not_full_screen, {{80, 200}}, {{81, 200}, {79, 200}, {80, 201}}},
        {&intro_program, 1, -1, "the figure from the right", off_screen, {{78, 1}, {1, 120}}, {{79, 1}, {1, 121}}},
        {&intro_program, 2, -1, "the figure from the left", off_screen, {{37, 1}, {1, 136}}, {{38, 1}, {1, 137}}},
        {&intro_program, 3, -1, "the uncovered picture", uncovered, {{27, 62}}, {{26, 62}, {27, 61}}},
        {&intro_program, 4, -1, "a still picture", off_screen, {{65, 1}, {1, 60}}, {{66, 1}, {1, 61}}},
        {&intro_program, 5, -1, "a still picture", off_screen, {{6, 1}, {1, 135}}, {{7, 1}, {1, 136}}},
        {&intro_program, 6, -1, "a still picture", off_screen, {{41, 1}, {1, 120}}, {{42, 1}, {1, 121}}},
        {&intro_program, 7, -1, "a frame of the figure from the right", off_screen, {{78, 1}, {1, 135}}, {{79, 1}, {1, 136}}},
        {&intro_program, 8, -1, "a frame of the figure from the left", off_screen, {{37, 1}, {1, 136}}, {{38, 1}, {1, 137}}},
        {&intro_program, 9, -1, "a frame of the figure from the right", off_screen, {{78, 1}, {1, 135}}, {{79, 1}, {1, 136}}},
        {&intro_program, 10, -1, "a frame of the figure from the left", off_screen, {{37, 1}, {1, 136}}, {{38, 1}, {1, 137}}},
        {&intro_program, 11, -1, "a frame of the crossing figure", larger, {{80, 1}, {1, 199}}, {{81, 1}, {1, 200}}},
        {&intro_program, 12, -1, "a frame of the crossing figure", larger, {{80, 1}, {1, 199}}, {{81, 1}, {1, 200}}},
        {&intro_program, 13, -1, "the closing picture", not_full_screen, {{80, 200}}, {{81, 200}, {79, 200}, {80, 201}}},
        {&game_program, 14, -1, "the start picture", not_full_screen, {{80, 200}}, {{81, 200}, {79, 200}, {80, 201}}},
        {&game_program, 15, 17, "a plane picture", "is not a sprite of 64 to 444 pixel bytes within the play field",
         {{70, 1}, {1, 112}, {37, 12}, {8, 8}}, {{71, 1}, {1, 113}, {5, 89}, {7, 9}}},
        {&game_program, 16, 18, "a plane picture", "is not a sprite of 64 to 444 pixel bytes within the play field",
         {{37, 12}}, {{5, 89}}},
        {&game_program, 17, -1, "a mask", "is not the size of its sprite", {{11, 16}}, {{12, 16}, {10, 16}, {11, 17}, {11, 15}}},
        {&game_program, 19, 21, "a rising object's picture", "is not a sprite of 64 to 144 pixel bytes within the play field",
         {{70, 1}, {1, 112}, {12, 12}, {8, 8}}, {{71, 1}, {1, 113}, {5, 29}, {7, 9}}},
        {&game_program, 24, 26, "a rising object's picture", "is not a sprite of 64 to 144 pixel bytes within the play field",
         {{12, 12}}, {{5, 29}}},
        {&game_program, 27, 29, "a falling object's picture", "is not a sprite of 64 to 224 pixel bytes within the play field",
         {{70, 1}, {1, 112}, {14, 16}, {8, 8}}, {{71, 1}, {1, 113}, {15, 15}, {7, 9}}},
        {&game_program, 36, 38, "a falling object's picture", "is not a sprite of 64 to 224 pixel bytes within the play field",
         {{14, 16}}, {{15, 15}}},
        {&game_program, 64, -1, "a scenery strip", "is not 1 x 112", {{1, 112}}, {{1, 113}, {1, 111}, {2, 112}}},
        {&game_program, 833, -1, "a scenery strip", "is not 1 x 112", {{1, 112}}, {{1, 113}}},
        {&game_program, 40, -1, "a passenger picture", off_screen, {{35, 1}, {1, 56}}, {{36, 1}, {1, 57}}},
        {&game_program, 45, -1, "a passenger picture", off_screen, {{35, 56}}, {{36, 56}, {35, 57}}},
        {&game_program, 52, -1, "a passenger picture", off_screen, {{35, 56}}, {{36, 56}, {35, 57}}},
        {&game_program, 58, -1, "a passenger picture", off_screen, {{35, 56}}, {{36, 56}, {35, 57}}},
    };
    return list;
}

// One picture of one role, at a limit or past it.
struct LimitCase {
    const RoleLimits* role;
    Size size;
    bool taken;
};

// Flattens the table so that each size becomes a test of its own and a failure names the exact
// resource and dimensions.
const std::vector<LimitCase>& limit_cases() {
    static const std::vector<LimitCase> list = [] {
        std::vector<LimitCase> cases;
        // The loop variable has to be a reference: the cases keep its address, which must point
        // into the static table and not at a copy that ends with the iteration.
        for (const RoleLimits& role : role_limits()) {
            for (const Size& size : role.taken) cases.push_back({&role, size, true});
            for (const Size& size : role.refused) cases.push_back({&role, size, false});
        }
        return cases;
    }();
    return list;
}

// Files in the data file's place that are not data files.
struct SpecialFile {
    const char* name;
    // Creates the file at the path it is given, where nothing may exist yet. SetUp makes only the
    // directory around it, so that holds at the start of a test.
    std::function<void(const fs::path&)> make;
    const char* fault;
};

const std::vector<SpecialFile>& special_files() {
    static constexpr const char* cannot_open = "no permission to read it, or it is not a plain file";
    static const std::vector<SpecialFile> list{
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, cannot_open},
        // Opening it for reading would wait for a writer for ever.
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, cannot_open},
        // Endless: reading it all would never end nor stop growing.
        {"a link to the zero device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, cannot_open},
        // Sparse, so it costs no disk; read whole, it would cost 2 GB of memory.
        {"2 GB of zeros",
         [](const fs::path& p) {
             // resize_file needs an existing file, so one byte is written first. The temporary
             // stream is destroyed at the end of this statement, which closes the file before its
             // size is changed.
             std::ofstream(p, std::ios::binary).put(0);
             // The operand is widened before the shift because 2 << 30 = 2147483648 does not fit a
             // 32-bit int.
             fs::resize_file(p, uintmax_t(2) << 30);
         },
         "it is not a Sunny Jet data file (no plausible index)"},
    };
    return list;
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so other characters
// are replaced: "cut at the index's last byte" becomes "cut_at_the_index_s_last_byte". Works on
// any table whose rows have a name member.
template <typename Case>
std::string case_name(const std::vector<Case>& cases, size_t n) {
    std::string name = cases[n].name;
    for (char& c : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can hold.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

// Gives each test an empty drive directory and a time guard, and holds the checks shared by the
// refusal tests. A derived test first puts something at data_file(), or leaves it absent, and then
// calls run_and_check.
class DamagedFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run side by side out of each other's
        // directories.
        dir_ = fs::temp_directory_path() / ("sunny_jet_damaged_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Hang guard: a refusal comes within seconds; an open or a read that blocks
        // ends the test here instead of at ctest's timeout.
        ::alarm(60);
    }
    void TearDown() override {
        ::alarm(0);
        // Also clears up the special files: remove_all deletes a symbolic link itself and does not
        // follow it to its target.
        fs::remove_all(dir_);
    }

    // The name must match the one in the expected message, and the file must lie directly in the
    // directory handed to the host as its drive.
    fs::path data_file() const { return dir_ / "KPX_AIRD.DB"; }

    void write_file(const Bytes& bytes) {
        // Whatever lies there is removed first, so the bytes go into a new file. The stream below
        // is a temporary, closed at the end of its statement, so the contents are written out
        // before a program opens the file.
        fs::remove_all(data_file());
        std::ofstream(data_file(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // What the text screen shows, row after row.
    static std::string text_screen() {
        std::string text;
        const uint8_t* video = pc::host_ptr({0, pc::video_segment});
        // Each cell is two bytes, the character and then its attribute, so only even offsets are
        // read. Rows are joined without a separator, which lets a message longer than 80 columns
        // be compared as one string across the row end.
        for (int cell = 0; cell < 80 * 25; ++cell) text += char(video[cell * 2]);
        return text;
    }

    // Runs the program on what lies in the data file's place; the game is answered up
    // to its first airport stop, where the passengers' pictures are loaded.
    void run_and_check(const Program& program, const char* fault) {
        SCOPED_TRACE(program.name);
        const bool intro = std::string(program.name) == "intro";
        headless::HeadlessHost host({.drive_directory = dir_.string()});
        // An upper bound for a program that does not refuse the file. Such a run would be stopped
        // by the host and fail on the exit code.
        host.stop_after(200 * second);
        for (const char* key : {"A", "ENTER", "1", "ENTER", "N", "ENTER"}) host.key_at_time(0, key);
        pc::FarPtr vector_before;
        // Vector 1Ch lies at offset 1Ch * 4 = 70h in segment 0. It is read after the host is set
        // up and before the program starts, so it is the value the program has to put back.
        std::memcpy(&vector_before, pc::host_ptr({0x1C * 4, 0}), sizeof vector_before);

        ::testing::internal::CaptureStderr();
        const int code = pc::run_program(intro ? intro::intro_program() : game::game_program());
        const std::string error_output = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(code, 1);
        const std::string message = std::string("Cannot use KPX_AIRD.DB: ") + fault + ".";
        // The whole output must match, line end included, so a second message or a stray warning
        // fails the test. On the screen only the beginning is compared, since the remaining cells
        // are not part of the message.
        EXPECT_EQ(error_output, message + "\r\n");
        EXPECT_EQ(text_screen().substr(0, message.size()), message);
        // Bit 1 of the CGA mode register selects graphics, so it must be clear for the message to
        // be readable as text.
        EXPECT_EQ(pc::cga_mode_register() & 0x02, 0) << "text mode";
        EXPECT_EQ(pc::open_file_count(), 0u);
        EXPECT_EQ(pc::far_heap_blocks_in_use(), 0u);
        pc::FarPtr vector_after;
        std::memcpy(&vector_after, pc::host_ptr({0x1C * 4, 0}), sizeof vector_after);
        EXPECT_EQ(vector_after, vector_before);
        EXPECT_FALSE(pc::speaker_state().data);
    }

    fs::path dir_;
};

// The parameter is a row number in damages(); the suite further down runs the numbers from 0 up
// to, but not including, the size of the table.
class DamagedCopy : public DamagedFile, public ::testing::WithParamInterface<size_t> {};

TEST_P(DamagedCopy, BothProgramsEndCleanlyNamingTheFile) {
    const Damage& damage = damages()[GetParam()];
    for (const Program* program : {&game_program, &intro_program}) {
        // The directory is shared by both rounds, so the first program's file has to go. In the
        // round without a damage function nothing is written, and a leftover file would hide the
        // case.
        fs::remove_all(data_file());
        if (damage.damage) {
            // A fresh copy for each program, because the damage depends on the picture number and
            // must not pile up on that of the round before.
            Bytes bytes = real_file();
            damage.damage(bytes, program->first_picture);
            write_file(bytes);
        }
        const bool intro = program == &intro_program;
        run_and_check(*program, intro && damage.intro_fault != nullptr ? damage.intro_fault : damage.fault);
    }
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedCopy, ::testing::Range(size_t(0), damages().size()),
                         [](const auto& info) { return case_name(damages(), info.param); });

class DamagedPicture : public DamagedFile, public ::testing::WithParamInterface<size_t> {};

// The damage function gets no picture number here, as each row names its resources itself. The
// row's own program is the only one run.
TEST_P(DamagedPicture, TheProgramThatLoadsItEndsCleanlyNamingTheResource) {
    const PictureDamage& damage = picture_damages()[GetParam()];
    Bytes bytes = real_file();
    damage.damage(bytes);
    write_file(bytes);
    run_and_check(*damage.program, damage.fault);
}

INSTANTIATE_TEST_SUITE_P(EachPicture, DamagedPicture, ::testing::Range(size_t(0), picture_damages().size()),
                         [](const auto& info) { return case_name(picture_damages(), info.param); });

class PictureAtItsLimit : public DamagedFile, public ::testing::WithParamInterface<size_t> {};

TEST_P(PictureAtItsLimit, IsTakenThereAndRefusedOnePast) {
    // The row gives one role, one size and the expected verdict; both outcomes share the
    // preparation of the file and part ways afterwards.
    const LimitCase& c = limit_cases()[GetParam()];
    Bytes bytes = real_file();
    put_picture(bytes, c.role->resource, c.size.width, c.size.height);
    // The mask must follow the sprite's size, or an accepted sprite would be turned down for its
    // mask. This second record is appended behind the first, so the two do not disturb each other.
    if (c.role->mask >= 0) put_picture(bytes, c.role->mask, c.size.width, c.size.height);
    write_file(bytes);
    if (!c.taken) {
        // Builds, for example, "resource 14 (the start picture) is not 80 x 200". The string must
        // outlive the call, which takes a plain pointer.
        const std::string fault = "resource " + std::to_string(c.role->resource) + " (" + c.role->role + ") " + c.role->fault;
        run_and_check(*c.role->program, fault.c_str());
        return;
    }
    const bool intro = c.role->program == &intro_program;
    // run_and_check cannot serve here because it expects exit code 1 and a message. The host gets
    // the same keys and time limit, so the game gets as far as it does in the refusal tests.
    headless::HeadlessHost host({.drive_directory = dir_.string()});
    host.stop_after(200 * second);
    for (const char* key : {"A", "ENTER", "1", "ENTER", "N", "ENTER"}) host.key_at_time(0, key);
    ::testing::internal::CaptureStderr();
    const int code = pc::run_program(intro ? intro::intro_program() : game::game_program());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // -1 is the code of a run that the host stopped at its time limit, which here is the sign of
    // success: the program took the picture and kept going.
    EXPECT_EQ(code, -1) << "the program ended before its time was up";
}

INSTANTIATE_TEST_SUITE_P(EachLimit, PictureAtItsLimit, ::testing::Range(size_t(0), limit_cases().size()),
                         [](const auto& info) {
                             // Gives names such as game_resource_15_70x1_taken. Program, resource,
                             // size and verdict together keep them unique, which GoogleTest
                             // demands within a suite.
                             const LimitCase& c = limit_cases()[info.param];
                             return std::string(c.role->program->name) + "_resource_" + std::to_string(c.role->resource) +
                                    "_" + std::to_string(c.size.width) + "x" + std::to_string(c.size.height) +
                                    (c.taken ? "_taken" : "_refused");
                         });

// Peak memory of the whole test process, in bytes.
size_t peak_memory() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in units of 1024 bytes. It is a high-water mark that does not fall
    // when memory is freed, so tests run earlier in the same process count as well.
    return size_t(usage.ru_maxrss) * 1024;
}

class SpecialFileInPlace : public DamagedFile, public ::testing::WithParamInterface<size_t> {};

TEST_P(SpecialFileInPlace, BothProgramsRefuseItAtOnceWithLittleMemory) {
    const SpecialFile& special = special_files()[GetParam()];
    // The special file is made once and serves both runs, so neither program may consume or
    // replace it.
    special.make(data_file());
    for (const Program* program : {&game_program, &intro_program}) run_and_check(*program, special.fault);
    // A guard against reading the file whole, not a measurement: the test alone takes
    // far less.
    EXPECT_LT(peak_memory(), size_t(400) << 20);
}

INSTANTIATE_TEST_SUITE_P(EachSpecialFile, SpecialFileInPlace, ::testing::Range(size_t(0), special_files().size()),
                         [](const auto& info) { return case_name(special_files(), info.param); });

}  // namespace
