#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "pc/host_contract.h"
#include "host/headless/headless_host.h"
#include "pc/far_heap.h"
#include "pc/far_pointer.h"
#include "pc/memory.h"
#include "pc/dos_services.h"

// Both programs, run whole on damaged copies of the real data file: each must end with
// exit code 1 and a message that names the file, on a text screen and on standard
// error, with the file closed, no memory held, the tick vector as it was and the
// speaker silent.
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr pc::Nanoseconds second = 1'000'000'000ull;

const Bytes& real_file() {
    static const Bytes bytes = [] {
        std::ifstream in(DATA_FILE, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return bytes;
}

uint16_t word_at(const Bytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void set_word(Bytes& b, size_t at, uint16_t value) {
    b[at] = uint8_t(value);
    b[at + 1] = uint8_t(value >> 8);
}

// The index entry of a resource: unpacked size, stored size, offset.
size_t entry_at(int resource) { return 2 + 8 * size_t(resource); }
uint16_t unpacked_size(const Bytes& b, int r) { return word_at(b, entry_at(r)); }
uint16_t stored_size(const Bytes& b, int r) { return word_at(b, entry_at(r) + 2); }
uint32_t offset_of(const Bytes& b, int r) { return word_at(b, entry_at(r) + 4) | uint32_t(word_at(b, entry_at(r) + 6)) << 16; }

// Where the last run record of a packed resource's stream starts.
size_t last_run_record(const Bytes& b, int r) {
    const size_t start = offset_of(b, r), end = start + stored_size(b, r);
    size_t last = 0;
    for (size_t at = start; at < end;) {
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
    const char* name;
    int first_picture;
};
constexpr Program game_program{"game", 14};
constexpr Program intro_program{"intro", 0};

struct Damage {
    const char* name;
    std::function<void(Bytes&, int picture)> damage;  // empty: no file at all
    const char* fault;                                 // what the message says
    const char* intro_fault = nullptr;                 // where the intro's differs
};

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
             const Bytes stream{27, uint8_t(unpacked >> 8), uint8_t(unpacked), 0, 27, 0, 0, 0};
             std::copy(stream.begin(), stream.end(), b.begin() + offset_of(b, r));
             set_word(b, entry_at(r) + 2, uint16_t(stream.size()));
         },
         "a packed resource overwrites its own unread part"},
        {"a picture of the wrong size for its role",
         [](Bytes& b, int r) {
             // The game's start picture and the intro's backdrop, given the index entry of a
             // small sprite: a full-screen picture that is not 80 x 200, or one that does
             // not fit the slide-in's place.
             for (int field = 0; field < 8; ++field) b[entry_at(r) + field] = b[entry_at(r == 14 ? 15 : 13) + field];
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

class DamagedFile : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sunny_jet_damaged_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void write_damaged(const Damage& damage, int picture) {
        fs::remove(dir_ / "KPX_AIRD.DB");
        if (!damage.damage) return;
        Bytes bytes = real_file();
        damage.damage(bytes, picture);
        std::ofstream(dir_ / "KPX_AIRD.DB", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // What the text screen shows, row after row.
    static std::string text_screen() {
        std::string text;
        const uint8_t* video = pc::host_ptr({0, pc::video_segment});
        for (int cell = 0; cell < 80 * 25; ++cell) text += char(video[cell * 2]);
        return text;
    }

    void run_and_check(const Program& program, const Damage& damage) {
        SCOPED_TRACE(std::string(program.name) + " with " + damage.name);
        write_damaged(damage, program.first_picture);
        headless::HeadlessHost host({.drive_directory = dir_.string()});
        host.stop_after(200 * second);
        for (const char* key : {"A", "ENTER", "1", "ENTER", "N", "ENTER"}) host.key_at_time(0, key);
        pc::FarPtr vector_before;
        std::memcpy(&vector_before, pc::host_ptr({0x1C * 4, 0}), sizeof vector_before);

        ::testing::internal::CaptureStderr();
        const int code =
            pc::run_program(std::string(program.name) == "game" ? game::game_program() : intro::intro_program());
        const std::string error_output = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(code, 1);
        const bool intro = std::string(program.name) == "intro";
        const std::string message = std::string("Cannot use KPX_AIRD.DB: ") +
                                    (intro && damage.intro_fault != nullptr ? damage.intro_fault : damage.fault) + ".";
        EXPECT_NE(error_output.find(message), std::string::npos) << error_output;
        EXPECT_NE(text_screen().find("KPX_AIRD.DB"), std::string::npos);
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

TEST_P(DamagedFile, BothProgramsEndCleanlyNamingTheFile) {
    const Damage& damage = damages()[GetParam()];
    run_and_check(game_program, damage);
    run_and_check(intro_program, damage);
}

INSTANTIATE_TEST_SUITE_P(EachDamage, DamagedFile, ::testing::Range(size_t(0), damages().size()),
                         [](const auto& info) {
                             std::string name = damages()[info.param].name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name;
                         });

}  // namespace
