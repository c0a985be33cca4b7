#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pc/clock.h"
#include "pc/cost_table.h"
#include "pc/far_pointer.h"
#include "pc/host_contract.h"
#include "pc/memory.h"
#include "pc/timer_channel2.h"
#include "pc/waiting_point.h"

// The machine's state, shared by the files of pc/ that model its parts.
namespace pc {

// A file a program opened through DOS: the host's file stays open and each read takes
// only what it asks for.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    OpenFile(OpenFile&& other) noexcept;
    OpenFile& operator=(OpenFile&& other) noexcept;
    ~OpenFile();
    int descriptor() const { return descriptor_; }

    uint32_t position = 0;

private:
    int descriptor_;
};

// What a program's keyboard polls read of the game port.
struct GamePortPolls {
    bool found_no_key = false;  // the latest poll found none, and the port is not read since
    bool reads_buttons = false;
    bool times_stick = false;
};

struct Machine {
    MachineConfig config;
    std::vector<uint8_t> memory = std::vector<uint8_t>(address_space_size);

    // Clock and interrupts.
    Nanoseconds now = 0;
    uint64_t ticks_elapsed = 0;
    Nanoseconds next_tick = 0;
    bool interrupts_on = true;
    bool in_tick_interrupt = false;
    Host* host = nullptr;
    Nanoseconds next_sync = 0;
    std::vector<void (*)()> code_routines;

    // Ports.
    uint8_t cga_mode = 0;
    uint8_t cga_colour = 0;
    uint8_t system_control = 0;
    TimerChannel2 timer2;  // for the speaker's state alone: hosts take the edges from the port record
    bool stick_attached = false;
    std::array<uint32_t, 4> stick_ohms{50'000, 50'000, 50'000, 50'000};
    std::array<bool, 4> stick_buttons{};         // held down now
    std::array<bool, 4> stick_button_counted{};  // held, and read pressed by a poll
    bool console_input_since_game_port = false;  // the next read of the port is a poll's
    std::array<Nanoseconds, 4> axis_falls{};
    bool keep_port_writes = true;
    std::vector<PortWrite> port_writes;

    // Keyboard: the BIOS buffer, and the scan code DOS still owes after an extended key.
    std::deque<KeyStroke> keyboard;
    int pending_scan_code = -1;

    // What the program waits for: the point it declares, and what its keyboard polls read
    // of the game port (waiting_for.cpp).
    WaitingPoint waiting_point = WaitingPoint::none;
    GamePortPolls game_port_polls;

    // DOS.
    std::map<uint16_t, OpenFile> files;
    uint16_t static_area_top = 0;
    std::map<uint16_t, uint32_t> heap_blocks;  // segment -> paragraphs
};

Machine& machine();

// Thrown by DOS function 4Ch and caught by run_program.
struct ProgramExit {
    int code;
};

// Advances virtual time, delivering the timer ticks that fall due.
void spend(Nanoseconds duration);
// A point at which the host may take control (see Host::sync).
void yield_to_host();

// What the program's keyboard polls read of the game port: a poll's character (0 for
// none), a read and a write of the port.
void note_keyboard_poll(uint8_t character);
void note_game_port_read();
void note_game_port_write();

constexpr uint16_t keyboard_buffer_size = 15;
constexpr uint16_t data_segment = 0x1000;
constexpr uint16_t heap_first_segment = 0x2000;
constexpr uint16_t heap_end_segment = 0xA000;
constexpr FarPtr bios_dummy_interrupt{0xFF53, 0xF000};
constexpr FarPtr character_rom_address{0xFA6E, 0xF000};
constexpr uint16_t program_code_segment = 0x0800;

}  // namespace pc
