#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "host/headless/headless_host.h"
#include "pc/far_heap.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"

// Runs one program on arbitrary bytes as "KPX_AIRD.DB", each in a target of its own
// (FUZZ_INTRO chooses the intro): the game through its form, its new-game setup and the
// first airport stop, where it has loaded every picture it has; the intro through both
// title animations, which load all of its pictures. It must either play on or end with
// exit code 1 (the data file's error), and never read or write out of bounds.
namespace {

namespace fs = std::filesystem;

constexpr pc::Nanoseconds second = 1'000'000'000ull;

// The drive's directory, made at the start and removed with what it holds at the end
// (kept until then: exit handlers run after static destructors registered later).
const fs::path& work_directory() {
    static const fs::path* const dir = [] {
        const auto* d = new fs::path(fs::temp_directory_path() / ("sunny_jet_fuzz_" + std::to_string(::getpid())));
        fs::create_directories(*d);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(work_directory(), ignored);
        });
        return d;
    }();
    return *dir;
}

void check_exit(const char* program, int code) {
    // 0: ended by its own way out; -1: still playing when the time ran out; 1: the
    // data file was refused. Anything else is a fault.
    if (code != 0 && code != -1 && code != 1) {
        std::fprintf(stderr, "%s ended with exit code %d\n", program, code);
        std::abort();
    }
}

#if !defined(FUZZ_INTRO)
void run() {
    headless::HeadlessHost host({.drive_directory = work_directory().string()});
    host.stop_after(20 * second);
    for (const char* key : {"A", "ENTER", "1", "ENTER", "N"}) host.key_at_time(0, key);
    // Message boxes wait for ENTER; the flush before each wait has emptied the buffer.
    host.on_every_poll([&] {
        if (pc::keys_waiting() == 0 && host.keyboard_polls() > 8) pc::press_key(13, 0x1C);
    });
    check_exit("game", pc::run_program(game::game_program()));
}
#else
void run() {
    headless::HeadlessHost host({.drive_directory = work_directory().string()});
    host.stop_after(120 * second);
    // The first wait after the animations ends the intro.
    host.on_every_poll([] { pc::press_key(27, 0x01); });
    check_exit("intro", pc::run_program(intro::intro_program()));
}
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The programs' messages about refused files would drown the fuzzer's own output;
    // sanitizer reports go straight to the descriptor and are kept.
    std::cerr.rdbuf(nullptr);
    work_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file(work_directory() / "KPX_AIRD.DB", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    run();
    return 0;
}
