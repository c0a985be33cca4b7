#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "pc/cost_table.h"

// What a host sees of the machine: power, input devices, the record of port writes,
// and the points at which the machine hands it control. Programs never include this.
namespace pc {

struct MachineConfig {
    const CostProfile* profile = &standard_profile();
    uint32_t start_tick_count = 0;     // BIOS ticks since midnight when the machine starts
    std::string drive_directory = ".";  // where DOS finds files opened by bare name
};

// The BIOS tick count a PC would have at the local time of day, to start the machine with.
uint32_t ticks_at_local_time();

// Resets the whole machine: memory, devices, clock, heap.
void power_on(const MachineConfig& config);
const CostProfile& cost_profile();

class Host {
public:
    virtual ~Host() = default;
    // Called at a point between the program's requests (a port access, a BIOS or DOS
    // call, a delay loop), never in the middle of a memory copy, once virtual time has
    // reached the time sync returned last. Returns the virtual time of the next call.
    // May throw MachineStop to end the program at once.
    virtual Nanoseconds sync(Nanoseconds now) = 0;
    // Called before every DOS direct console input (function 06h; not the read that
    // follows a flush), so a script can count keyboard polls.
    virtual void console_input() {}
};
void attach_host(Host* host);

struct MachineStop {
    int code;
};

// The keyboard: the BIOS's 15-entry buffer of (character, scan code) pairs. A key
// pressed into a full buffer is lost, as on a PC. Returns whether it was kept.
bool press_key(uint8_t character, uint8_t scan_code);
size_t keys_waiting();

// The game port. Axis 0 and 1 are joystick A's X and Y, 2 and 3 joystick B's;
// resistance in ohms from 0 to 100,000 (about 50,000 centred). Buttons 0 to 3.
void attach_stick(bool attached);
void set_stick_resistance(int axis, uint32_t ohms);
void set_stick_button(int button, bool pressed);


// The last values written to the CGA's two write-only registers, as the display shows.
uint8_t cga_mode_register();
uint8_t cga_colour_register();
// The speaker's state as the ports left it.
struct SpeakerState {
    bool gate;          // port 61h bit 0: timer 2 counts
    bool data;          // port 61h bit 1: the speaker follows timer 2
    uint16_t divisor;   // the count loaded into timer 2 (0 means 65536)
};
SpeakerState speaker_state();

// Files the programs hold open through DOS.
size_t open_file_count();

// Every port write, with its virtual time and the speaker's state after it, kept until
// a host takes it.
struct PortWrite {
    Nanoseconds time;
    uint16_t port;
    uint8_t value;
    SpeakerState speaker;
};
std::vector<PortWrite> take_port_writes();
void keep_port_writes(bool keep);

}  // namespace pc
