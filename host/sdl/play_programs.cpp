#include "host/sdl/play_programs.h"

#include <SDL.h>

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

}  // namespace

int play_programs(std::initializer_list<const pc::ProgramImage*> programs, const char* installed_data_directory,
                  const std::function<void(SdlHost&)>& started) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "Sunny Jet: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    int code = 0;
    try {
        pc::power_on({&pc::standard_profile(), pc::ticks_at_local_time(), data_directory(installed_data_directory)});
        SdlHost host;
        if (started) started(host);
        for (const pc::ProgramImage* program : programs) {
            code = pc::run_program(*program);
            if (code != 0 || !host.window_open()) break;
        }
        // Deliberate change: a program that ends with a fault (its message on the screen)
        // leaves the window up until the player has seen it.
        if (code != 0 && host.window_open()) host.hold_last_screen();
    } catch (const std::exception& error) {
        std::cerr << "Sunny Jet: " << error.what() << "\n";
        code = 1;
    }
    SDL_Quit();
    return code;
}

}  // namespace sdl_host
