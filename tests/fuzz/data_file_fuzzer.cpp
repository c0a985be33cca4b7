#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "pc/host_contract.h"
#include "host/headless/headless_host.h"
#include "pc/far_heap.h"

// Runs both programs on arbitrary bytes as "KPX_AIRD.DB": the game through its form,
// its new-game setup and the first airport stop; the intro through both title
// animations. Each must either play on or end with exit code 1 (the data file's error),
// and never read or write out of bounds.
namespace {

namespace fs = std::filesystem;

constexpr pc::Nanoseconds second = 1'000'000'000ull;

const fs::path& work_directory() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("sunny_jet_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }();
    return dir;
}

void check_exit(const char* program, int code) {
    // 0: ended by its own way out; -1: still playing when the time ran out; 1: the
    // data file was refused. Anything else is a fault.
    if (code != 0 && code != -1 && code != 1) {
        std::fprintf(stderr, "%s ended with exit code %d\n", program, code);
        std::abort();
    }
}

void run_game() {
    headless::HeadlessHost host({.drive_directory = work_directory().string()});
    host.stop_after(20 * second);
    for (const char* key : {"A", "ENTER", "1", "ENTER", "N"}) host.key_at_time(0, key);
    // Message boxes wait for ENTER; the flush before each wait has emptied the buffer.
    host.on_every_poll([&] {
        if (pc::keys_waiting() == 0 && host.keyboard_polls() > 8) pc::press_key(13, 0x1C);
    });
    check_exit("game", pc::run_program(game::game_program()));
}

void run_intro() {
    headless::HeadlessHost host({.drive_directory = work_directory().string()});
    host.stop_after(120 * second);
    // The first wait after the animations ends the intro.
    host.on_every_poll([] { pc::press_key(27, 0x01); });
    check_exit("intro", pc::run_program(intro::intro_program()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The programs' messages about refused files would drown the fuzzer's own output;
    // sanitizer reports go straight to the descriptor and are kept.
    std::cerr.rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream file(work_directory() / "KPX_AIRD.DB", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    run_game();
    run_intro();
    return 0;
}
