#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/shared/colour_sets.h"
#include "host/shared/input_route.h"
#include "host/shared/journal_replay.h"
#include "pc/host_contract.h"

// Runs programs on the machine as fast as this computer allows, from a script of keys,
// stick positions and buttons, and records what they show and sound.
namespace headless {

using pc::Nanoseconds;

// A key by name, as a US PC delivers it: "a", "Z", "7", ";", "ENTER", "ESC",
// "BACKSPACE", "TAB", "SPACE", "UP", "DOWN", "LEFT", "RIGHT", "HOME", "END", "PGUP",
// "PGDN", "INS", "DEL", "F1".."F12", the keypad with NumLock off "KP0".."KP9" and "KP.",
// with "SHIFT+", "CTRL+" or "ALT+" in front. The stroke comes from pc::named_key_stroke or
// pc::letter_key_stroke, or for typed characters pc::text_strokes, as a player's key does;
// nothing for a name a PC keyboard does not give.
std::optional<pc::KeyStroke> key_by_name(const std::string& name);

// One change of what the speaker does: sounding is timer 2's gate and the speaker
// data bit both on.
struct SpeakerChange {
    Nanoseconds time;
    bool gate;
    bool data;
    uint16_t divisor;
};

class HeadlessHost : public pc::Host {
public:
    explicit HeadlessHost(const pc::MachineConfig& config = {});
    ~HeadlessHost() override;

    // Script: an action at a virtual time, or just before the n-th keyboard poll
    // (DOS console input, counted from 1).
    void at_time(Nanoseconds time, std::function<void()> action);
    void before_poll(uint64_t poll, std::function<void()> action);
    // Presses a named key at a time or before a poll (throws on an unknown name), by the
    // players' input route.
    void key_at_time(Nanoseconds time, const std::string& name);
    void key_before_poll(uint64_t poll, const std::string& name);
    // Presses a named key at once, as just before a keyboard poll, by the players' input
    // route: for an autopilot that answers what a program shows at its polls.
    void key_now(const std::string& name);
    // Sets the stick at a time, by the players' input route.
    void stick_at_time(Nanoseconds time, const host_shared::StickState& stick);
    // Writes a journal of what the script puts in by the input route, for a run of these
    // programs.
    void start_journal(std::initializer_list<const pc::ProgramImage*> programs);
    const std::string& journal() const { return route_.journal(); }
    // The programs have ended: the journal says when.
    void end_journal() { route_.end_journal(pc::virtual_now()); }
    // Plays a journal back, each record at its time; the machine must have been powered on
    // with its start (journal_config).
    void replay(host_shared::Journal journal);
    // Called before every keyboard poll, for autopilots that read the program's state.
    void on_every_poll(std::function<void()> action) { every_poll_ = std::move(action); }
    // Ends the run with this exit code once virtual time passes the limit.
    void stop_after(Nanoseconds limit, int exit_code = -1) { limit_ = limit, limit_code_ = exit_code; }

    // The stick: x and y from -1 (left, up) to +1 (right, down).
    static void set_stick(double x, double y);

    // Long runs that look at no port can drop the records, which grow by a few writes
    // every frame.
    static void keep_records(bool keep) { pc::keep_port_writes(keep); }

    uint64_t keyboard_polls() const { return polls_; }
    // Every speaker change so far, oldest first.
    const std::vector<SpeakerChange>& speaker_changes();
    // Every port write so far, oldest first.
    const std::vector<pc::PortWrite>& port_writes();

    Nanoseconds sync(Nanoseconds now) override;
    void console_input() override;

private:
    void collect_port_writes();
    // Runs the scripted actions due by this time, in their order.
    void run_timed(Nanoseconds until);
    Nanoseconds next_event_time() const;

    pc::MachineConfig config_;
    host_shared::InputRoute route_;
    std::optional<host_shared::JournalReplay> replay_;
    std::multimap<Nanoseconds, std::function<void()>> timed_;
    std::multimap<uint64_t, std::function<void()>> polled_;
    std::function<void()> every_poll_;
    uint64_t polls_ = 0;
    Nanoseconds limit_ = ~Nanoseconds{0};
    int limit_code_ = -1;
    std::vector<pc::PortWrite> writes_;
    std::vector<SpeakerChange> speaker_;
    pc::SpeakerState last_speaker_{};
};

// The machine a journal's run was made on, its data file in the drive's directory.
pc::MachineConfig journal_config(const host_shared::JournalStart& start, const std::string& drive_directory);

// Saves what the display shows now as a PNG picture, each pixel as a block of that many
// columns and rows (a screenshot at a window's size and shape), in a colour set.
bool save_screen_png(const std::string& path, int columns = 1, int rows = 1,
                     host_shared::ColourSet colours = host_shared::ColourSet::cga);

}  // namespace headless
