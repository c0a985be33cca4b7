#include "host/sdl/play_programs.h"

#include <SDL.h>

#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "host/sdl/sdl_host.h"
#include "pc/host_contract.h"

namespace sdl_host {

namespace {

constexpr const char* data_file_name = "KPX_AIRD.DB";

std::string data_directory(const char* installed) {
    namespace fs = std::filesystem;
    if (fs::exists(data_file_name)) return ".";
    char* base = SDL_GetBasePath();
    if (base == nullptr) return ".";
    const fs::path candidate = fs::path(base) / installed;
    SDL_free(base);
    std::error_code error;
    return fs::exists(candidate / data_file_name, error) ? candidate.lexically_normal().string() : ".";
}

// The BIOS tick count a PC would have at the local time of day.
uint32_t ticks_since_midnight() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const uint64_t seconds = uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec);
    return uint32_t(seconds * pc::pit_clock_hz / pc::pit_clocks_per_tick % pc::ticks_per_day);
}

}  // namespace

int play_programs(std::initializer_list<const pc::ProgramImage*> programs, const char* installed_data_directory,
                  const std::function<void(SdlHost&)>& started) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "Sunny Jet: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 0;
    try {
        pc::power_on({&pc::standard_profile(), ticks_since_midnight(), data_directory(installed_data_directory)});
        SdlHost host;
        if (started) started(host);
        for (const pc::ProgramImage* program : programs) {
            code = pc::run_program(*program);
            if (code != 0 || !host.window_open()) break;
        }
    } catch (const std::exception& error) {
        std::cerr << "Sunny Jet: " << error.what() << "\n";
        code = 1;
    }
    SDL_Quit();
    return code;
}

}  // namespace sdl_host
