// A small DOS-style program for the SDL host's end-to-end tests: it draws a known
// picture, reports every character DOS function 06h gives on standard output, beeps
// on "b", reads joystick A on "j", and plugs a virtual gamepad in and out on request
// ("l" presses its button A two seconds later, from SDL's timer thread, so that the
// press can come after the program has ended).
//
//   probe          the program once
//   probe twice    two runs on one machine, as the launcher runs the intro and the game
#include <SDL.h>

#include <cstring>
#include <iostream>
#include <string>

#include "host/sdl/play_programs.h"
#include "pc/clock.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/program.h"
#include "pc/software_interrupt.h"

namespace {

pc::GlobalRegistry& program_globals() {
    static pc::GlobalRegistry registry;
    return registry;
}

PROGRAM_STATIC_AREA(line_buffer, 80);
PROGRAM_GLOBAL(int, block_column, 10);
PROGRAM_GLOBAL(int, virtual_pad, -1);

void say(const std::string& text) {
    const std::string line = text + "\n";
    std::memcpy(pc::host_ptr(line_buffer), line.data(), line.size());
    pc::RegisterSet regs{.ax = 0x4000, .bx = 1, .cx = uint16_t(line.size()), .dx = line_buffer.offset, .ds = line_buffer.segment};
    pc::system_interrupt(0x21, regs, regs);
}

// A block of colour 3 at the given byte column, rows 60 to 139, on a background of colour 1.
void draw(int column) {
    uint8_t* video = pc::host_ptr({0, pc::video_segment});
    for (int y = 0; y < 200; ++y) {
        uint8_t* row = video + (y & 1) * 0x2000 + (y / 2) * 80;
        for (int x = 0; x < 80; ++x) row[x] = (y >= 60 && y < 140 && x >= column && x < column + 10) ? 0xFF : 0x55;
    }
}

void beep() {
    pc::out_port(0x42, 0xD0);  // divisor 2000: about 597 Hz
    pc::out_port(0x42, 0x07);
    pc::out_port(0x61, uint8_t(pc::in_port(0x61) | 3));
    pc::cpu_work(pc::Work::delay_loop_pass, 36'000);  // 200 ms on the standard machine
    pc::out_port(0x61, uint8_t(pc::in_port(0x61) & 0xFC));
}

int axis_count(int bit) {
    pc::out_port(0x201, 0);
    int count = 0;
    while (count < 2000 && (pc::in_port(0x201) & (1 << bit)) != 0) ++count;
    return count;
}

void report_stick() {
    const uint8_t buttons = pc::in_port(0x201);
    say("stick " + std::to_string(axis_count(0)) + " " + std::to_string(axis_count(1)) + " buttons " +
        std::to_string((buttons >> 4) & 3));
}

void gamepad(char command) {
    static SDL_Joystick* pad = nullptr;
    if (command == 'g' && virtual_pad < 0) {
        virtual_pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        pad = SDL_JoystickOpen(virtual_pad);
    } else if (command == 'u' && virtual_pad >= 0) {
        SDL_JoystickClose(pad);
        SDL_JoystickDetachVirtual(virtual_pad);
        virtual_pad = -1;
    } else if (command == 'h' && virtual_pad >= 0) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    } else if (command == 'a' && virtual_pad >= 0) {
        SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    } else if (command == 'l' && virtual_pad >= 0) {
        SDL_AddTimer(
            2000,
            [](Uint32, void* joystick) -> Uint32 {
                SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick), SDL_CONTROLLER_BUTTON_A, 1);
                return 0;
            },
            pad);
    }
}

void probe_main() {
    pc::RegisterSet regs{.ax = 0x0004};
    pc::system_interrupt(0x10, regs, regs);
    draw(block_column);
    say("start");
    for (;;) {
        regs = {.ax = 0x0600, .dx = 0x00FF};
        const uint16_t flags = pc::system_interrupt(0x21, regs, regs);
        if (flags & pc::zero_flag) continue;
        const uint8_t key = pc::low_byte(regs.ax);
        say("key " + std::to_string(key));
        const pc::RegisterSet exit_with{.ax = uint16_t(0x4C00 | (key == 27 ? 0 : 3))};
        switch (key) {
            case 27:
            case 'q': pc::system_interrupt(0x21, exit_with, regs); break;
            case 'b': beep(); break;
            case 'm': draw(block_column = (block_column + 10) % 70); break;
            case 'j': report_stick(); break;
            case 'g': case 'u': case 'h': case 'a': case 'l': gamepad(char(key)); break;
            default: break;
        }
    }
}

const pc::ProgramImage probe{"probe", probe_main, program_globals};

}  // namespace

int main(int argc, char** argv) {
    std::cout << std::unitbuf;
    if (argc > 1 && std::string(argv[1]) == "twice") return sdl_host::play_programs({&probe, &probe}, ".");
    return sdl_host::play_programs({&probe}, ".");
}
