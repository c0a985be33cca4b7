#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/port_numbers.h"
#include "pc/timer_channel2.h"
#include "pc/waiting_point.h"

// Everything a host uses of the machine: power, running a program, virtual time, the
// picture, the keyboard, the game port, what the program waits for and the record of
// port writes with the speaker's state. Programs never include this; hosts include
// nothing else of pc/ (tests and benchmarks may add pc/machine_readings.h).
namespace pc {

// Power and configuration.

using Nanoseconds = uint64_t;  // virtual time
struct CostProfile;

struct MachineConfig {
    // What the machine's facilities cost: none, the machine the programs were paced for;
    // tests may give another (pc/cost_table.h).
    const CostProfile* profile = nullptr;
    uint32_t start_tick_count = 0;     // BIOS ticks since midnight when the machine starts
    std::string drive_directory = ".";  // where DOS finds files opened by bare name
};

// Resets the whole machine: memory, devices, clock, heap.
void power_on(const MachineConfig& config);
// The BIOS tick count a PC would have at the local time of day, to start the machine with.
uint32_t ticks_at_local_time();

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

// Running a program.

// A program as the machine runs it; a host only names one and hands it to run_program.
struct ProgramImage;
// Its name, as DOS knew it without ".EXE" ("intro", "game"): for a host's journal.
const char* program_name(const ProgramImage& program);

// Runs a program's entry on the machine until it ends through DOS function 4Ch (or the
// host stops the machine) and returns the exit code. Video memory, the registers, the
// interrupt vectors and the keyboard buffer carry over from one program to the next.
int run_program(const ProgramImage& program);

// Thrown by a host's sync to stop the machine; run_program returns the code.
struct MachineStop {
    int code;
};
// The exit code a program gets when the host stops the machine (the window closed).
constexpr int stopped_by_host_exit_code = 130;

// Virtual time.

// The PIT's input clock.
constexpr uint64_t pit_clock_hz = 1'193'182;

Nanoseconds virtual_now();
Nanoseconds pit_clocks_to_ns(uint64_t clocks);
uint64_t ns_to_pit_clocks(Nanoseconds ns);

// The frame.

struct Frame {
    int width = 0;   // 320 in four-colour graphics and 40-column text, 640 otherwise
    int height = 0;  // always 200 scan lines
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row
};
// The picture as the monitor shows it now.
Frame render_display();

// The CGA character generator's 8 x 8 shape of a character (20h to 7Eh; any other is
// blank), top row first, bit 7 the leftmost pixel: for a host that writes its own words
// in the machine's letters.
std::array<uint8_t, 8> character_shape(char character);

// Columns [first, end) of a row of pixels.
struct Span {
    int first = 0, end = 0;
};
// Columns of one scan line of the frame: a part of the picture that changed.
struct LineSpan {
    int line = 0;
    Span columns;
};

// Tells what of the picture may differ from the one shown last: video memory and the two
// registers decide it, and comparing them is far cheaper than making a frame.
class DisplayWatch {
public:
    // Changed bytes of video memory fewer than this many unchanged ones apart make one run.
    static constexpr int gap_bytes = 4;

    // True, and takes the display as shown, when anything differs since the last true.
    bool changed();
    // What the last true found: everything (the first look, a register written with a
    // new value, or a text mode's memory, where a byte draws eight scan lines), or else
    // in the graphics modes the runs of changed frame pixels, scan line by scan line.
    bool whole() const { return whole_; }
    const std::vector<LineSpan>& changes() const { return changes_; }
    // Brings a frame that render_display made up to what the last true found: the
    // changed runs alone, or everything anew where the whole changed or the frame does
    // not fit the mode on show.
    void update(Frame& frame) const;

private:
    std::vector<uint8_t> video_;
    uint8_t mode_ = 0, colour_ = 0;
    bool whole_ = false;
    std::vector<LineSpan> changes_;
};

// Nothing to see or hear: the monitor shows a blank text screen (or the video is off)
// and timer channel 2's tone does not reach the speaker. A host may then let the machine
// run ahead of real time; everything seen or heard keeps its pace.
bool nothing_to_see_or_hear();
// The monitor shows nothing: the video is off, or a text mode shows one colour everywhere
// (as a program leaves it when it clears the screen).
bool display_blank();

// The keyboard.

// The BIOS's 15-entry buffer of (character, scan code) pairs. A key pressed into a full
// buffer is lost, as on a PC. Returns whether it was kept.
// This, and the game port's calls below, belong to the machine's own thread: a host
// calls them from its sync (or console_input), or while no program runs, never from
// another thread nor from a callback that comes while the machine sleeps inside a sync
// (the page's key events): such a host queues what it read and applies it at its sync.
bool press_key(uint8_t character, uint8_t scan_code);

// The keys of a US PC keyboard that DOS function 06h gives as codes of their own: one
// byte for Enter, Esc, Backspace and Tab, and for the extended keys 00h followed by a
// scan code that depends on Shift, Ctrl and Alt.
enum class Key {
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
    up, down, left, right, home, end, page_up, page_down, insert, del, keypad_5,
    enter, escape, backspace, tab,
};
enum class Shift { none, shift, ctrl, alt };
// Alt before Ctrl before Shift, as the BIOS decides.
Shift shift_state(bool shift, bool ctrl, bool alt);
struct KeyStroke {
    uint8_t character;  // 0 for an extended key, whose scan code DOS gives next
    uint8_t scan_code;
    bool operator==(const KeyStroke&) const = default;
};
// A named key with the shift state; nothing where the combination gives nothing.
std::optional<KeyStroke> named_key_stroke(Key key, Shift shift);
// A letter (A to Z) or digit row key with Ctrl or Alt. Without them, and for other
// printable characters, nothing: those come as text.
std::optional<KeyStroke> letter_key_stroke(char key, Shift shift);
// The characters of typed text that a US PC can type (20h to 7Eh). A host passes none
// while Alt is held, since Alt with a key gives its scan code instead.
std::vector<KeyStroke> text_strokes(std::string_view text);

// The game port. Axis 0 and 1 are joystick A's X and Y, 2 and 3 joystick B's;
// resistance in ohms from 0 to 100,000 (about 50,000 centred). Buttons 0 to 3: a press
// counts for one poll of the program, however long it is held.
void attach_stick(bool attached);
void set_stick_resistance(int axis, uint32_t ohms);
void set_stick_button(int button, bool pressed);

// What the program waits for.

// The point the program waits at now, as it declares it (pc/waiting_point.h), and what
// its keyboard polls read of the game port: the joystick's buttons where the latest
// poll that found no key went on to read them (after the game's joystick answer, or the
// intro's F2), and the stick where the program has also timed it since. A host shows
// the controls that act now from it (host/shared/controls.h).
struct Waiting {
    WaitingPoint point = WaitingPoint::none;
    bool reads_buttons = false;
    bool times_stick = false;
    bool operator==(const Waiting&) const = default;
};
Waiting waiting();

// The port record.

// Every port write (the ports in pc/port_numbers.h), with its virtual time and the
// speaker's state after it (SpeakerState and TimerChannel2, the model that gives the
// speaker's edges from the record, are in pc/timer_channel2.h), kept until a host takes it.
struct PortWrite {
    Nanoseconds time;
    uint16_t port;
    uint8_t value;
    SpeakerState speaker;
};
std::vector<PortWrite> take_port_writes();
void keep_port_writes(bool keep);

}  // namespace pc

// The two programs. Each is defined by its program's library (program_intro,
// program_game), which the host links.
namespace intro {
const pc::ProgramImage& intro_program();
}
namespace game {
const pc::ProgramImage& game_program();
}
