#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "pc/far_pointer.h"
#include "tests/support/data_directory.h"

// Runs the whole intro on a fresh machine from a script, and reads what it shows.
namespace intro_test {

using pc::Nanoseconds;

// The directory that holds the KPX_AIRD.DB the build made.
inline const std::string data_directory = test_support::data_directory();

// The screen as the monitor would show it at one moment.
struct Screen {
    Nanoseconds time = 0;
    std::vector<uint8_t> video;
    uint8_t mode_register = 0;
    uint8_t colour_register = 0;

    uint8_t byte(int x, int y) const { return video[size_t((y / 2) * 80 + (y % 2) * 0x2000 + x)]; }
    int pixel(int p, int y) const { return byte(p / 4, y) >> (6 - 2 * (p % 4)) & 3; }
    int background() const { return colour_register & 0x0F; }
    // The characters in count cells from byte column x, scan line y, each glyph row
    // row_step lines high (2 for double height): a glyph bit is set where the pixel has
    // the ink's value (any_ink: any value but 0). Blank cells read as spaces, cells that
    // match no glyph of the intro's font as '?'.
    std::string text(int x, int y, int count, int ink, int row_step = 1) const;
    // The one line of text at scan line y: the byte column it starts at and what it
    // says, spaces trimmed; column -1 when the line is blank.
    struct Line {
        int column;
        std::string text;
        bool operator==(const Line&) const = default;
    };
    Line line(int y, int ink, int row_step = 1) const;
};
constexpr int any_ink = -1;

Screen screen_now();
// The text as the intro's font draws it: codes that share a glyph (07h and 08h) read
// back as the first of them.
std::string as_read(const std::string& text);

// One step of a script happens at a keyboard poll that is not a wait's flush: a key by
// name (see headless::key_by_name), "BUTTON1" or "BUTTON2" pressed for that one poll,
// or "-" for nothing. Each step first takes a look at the screen.
struct Script {
    std::vector<std::string> steps{};
    std::vector<std::pair<Nanoseconds, std::string>> keys_at_time{};
    pc::MachineConfig config{.drive_directory = data_directory};
    // Called once the host is up, before the intro starts.
    std::function<void(headless::HeadlessHost&)> prepare{};
    // Called at every step, after the look at the screen.
    std::function<void(size_t step, const Screen&)> on_step{};
};

struct IntroRun {
    int exit_code = 0;
    std::vector<Screen> seen;  // at each step, before it acts
    Screen end;                // when the run was over
    std::vector<headless::SpeakerChange> sound;
    std::vector<size_t> menu_beeps;  // beeps heard before each step
    uint8_t bios_video_mode = 0;
    size_t open_files = 0;
    bool tick_vector_restored = false;
};

// Runs the intro with the script; a run that does not end by itself within a minute
// of virtual time after its last step (or ten minutes in all) is stopped with exit
// code -1.
IntroRun run_intro(const Script& script);

// Times the menu's warning beep (divisor 2000) started sounding up to the given time.
size_t beeps_heard(const std::vector<headless::SpeakerChange>& sound, Nanoseconds until = ~Nanoseconds{0});

}  // namespace intro_test
