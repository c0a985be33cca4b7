#include "host/headless/headless_host.h"

#include <algorithm>
#include <stdexcept>

#include "host/headless/scaled_frame.h"
#include "host/images/png_file.h"
#include "pc/host_contract.h"

namespace headless {

namespace {

struct NamedKey {
    const char* name;
    pc::Key key;
};

constexpr NamedKey named_keys[] = {
    {"ENTER", pc::Key::enter},     {"ESC", pc::Key::escape},        {"BACKSPACE", pc::Key::backspace},
    {"TAB", pc::Key::tab},         {"F1", pc::Key::f1},             {"F2", pc::Key::f2},
    {"F3", pc::Key::f3},           {"F4", pc::Key::f4},             {"F5", pc::Key::f5},
    {"F6", pc::Key::f6},           {"F7", pc::Key::f7},             {"F8", pc::Key::f8},
    {"F9", pc::Key::f9},           {"F10", pc::Key::f10},           {"F11", pc::Key::f11},
    {"F12", pc::Key::f12},         {"UP", pc::Key::up},             {"DOWN", pc::Key::down},
    {"LEFT", pc::Key::left},       {"RIGHT", pc::Key::right},       {"HOME", pc::Key::home},
    {"END", pc::Key::end},         {"PGUP", pc::Key::page_up},      {"PGDN", pc::Key::page_down},
    {"INS", pc::Key::insert},      {"DEL", pc::Key::del},
};
// The keypad with NumLock off gives the keys it is marked with.
constexpr NamedKey keypad_names[] = {
    {"KP0", pc::Key::insert},    {"KP1", pc::Key::end},   {"KP2", pc::Key::down},
    {"KP3", pc::Key::page_down}, {"KP4", pc::Key::left},  {"KP5", pc::Key::keypad_5},
    {"KP6", pc::Key::right},     {"KP7", pc::Key::home},  {"KP8", pc::Key::up},
    {"KP9", pc::Key::page_up},   {"KP.", pc::Key::del},
};

// A character key: with Ctrl or Alt its code, else the character it types.
std::optional<pc::KeyStroke> character_key(const std::string& text, pc::Shift shift) {
    if (shift == pc::Shift::ctrl || shift == pc::Shift::alt) return pc::letter_key_stroke(text[0], shift);
    const std::vector<pc::KeyStroke> typed = pc::text_strokes(text);
    if (typed.empty()) return std::nullopt;
    return typed.front();
}

}  // namespace

std::optional<pc::KeyStroke> key_by_name(const std::string& full_name) {
    pc::Shift shift = pc::Shift::none;
    std::string name = full_name;
    for (const auto& [prefix, kind] : {std::pair{"SHIFT+", pc::Shift::shift}, std::pair{"CTRL+", pc::Shift::ctrl},
                                       std::pair{"ALT+", pc::Shift::alt}}) {
        const std::string p = prefix;
        if (name.size() > p.size() && name.compare(0, p.size(), p) == 0) {
            shift = kind;
            name = name.substr(p.size());
        }
    }
    for (const NamedKey& named : named_keys) {
        if (name == named.name) return pc::named_key_stroke(named.key, shift);
    }
    for (const NamedKey& named : keypad_names) {
        if (name == named.name) return pc::named_key_stroke(named.key, shift);
    }
    if (name == "SPACE") return character_key(" ", shift);
    if (name.size() != 1) return std::nullopt;
    return character_key(name, shift);
}

HeadlessHost::HeadlessHost(const pc::MachineConfig& config) : config_(config) {
    pc::power_on(config);
    pc::attach_host(this);
}

HeadlessHost::~HeadlessHost() { pc::attach_host(nullptr); }

// Attaching again makes the machine ask for the next sync at once, so that an action added
// while the program runs (from another action, or before a poll) comes at its time rather
// than at the sync the machine was told of before.
void HeadlessHost::at_time(Nanoseconds time, std::function<void()> action) {
    timed_.emplace(time, std::move(action));
    pc::attach_host(this);
}

void HeadlessHost::before_poll(uint64_t poll, std::function<void()> action) { polled_.emplace(poll, std::move(action)); }

namespace {

pc::KeyStroke checked_key(const std::string& name) {
    const auto key = key_by_name(name);
    if (!key) throw std::invalid_argument("unknown key name: " + name);
    return *key;
}

}  // namespace

void HeadlessHost::key_at_time(Nanoseconds time, const std::string& name) {
    const pc::KeyStroke key = checked_key(name);
    at_time(time, [this, key] { route_.stroke(key); });
}

void HeadlessHost::key_before_poll(uint64_t poll, const std::string& name) {
    const pc::KeyStroke key = checked_key(name);
    before_poll(poll, [this, key] { route_.stroke(key, true); });
}

void HeadlessHost::key_now(const std::string& name) { route_.stroke(checked_key(name), true); }

void HeadlessHost::stick_at_time(Nanoseconds time, const host_shared::StickState& stick) {
    at_time(time, [this, stick] { route_.stick(stick); });
}

void HeadlessHost::start_journal(std::initializer_list<const pc::ProgramImage*> programs) { route_.start_journal(host_shared::journal_start(programs, config_)); }

void HeadlessHost::replay(host_shared::Journal journal) {
    replay_.emplace(std::move(journal));
    pc::attach_host(this);
}

pc::MachineConfig journal_config(const host_shared::JournalStart& start, const std::string& drive_directory) {
    return {.start_tick_count = start.start_tick_count, .drive_directory = drive_directory};
}

void HeadlessHost::set_stick(double x, double y) {
    pc::attach_stick(true);
    const auto ohms = [](double v) { return uint32_t(std::clamp((v + 1.0) / 2.0, 0.0, 1.0) * 100'000.0); };
    pc::set_stick_resistance(0, ohms(x));
    pc::set_stick_resistance(1, ohms(y));
}

Nanoseconds HeadlessHost::next_event_time() const {
    Nanoseconds next = limit_;
    if (!timed_.empty()) next = std::min(next, timed_.begin()->first);
    if (replay_) next = std::min(next, replay_->next_time().value_or(next));
    return next;
}

void HeadlessHost::run_timed(Nanoseconds until) {
    while (!timed_.empty() && timed_.begin()->first <= until) {
        auto action = std::move(timed_.begin()->second);
        timed_.erase(timed_.begin());
        action();
    }
}

Nanoseconds HeadlessHost::sync(Nanoseconds now) {
    // A sync may come later than asked: what was due by the limit still happens then.
    if (now > limit_) {
        run_timed(limit_);
        throw pc::MachineStop{limit_code_};
    }
    if (replay_) replay_->apply_due(now, false, route_);
    route_.mark_time(now);
    run_timed(now);
    collect_port_writes();
    // The port log is taken often enough that a long run never piles it up.
    return std::min(next_event_time(), now + 50'000'000);
}

void HeadlessHost::console_input() {
    ++polls_;
    if (replay_) replay_->apply_due(pc::virtual_now(), true, route_);
    while (!polled_.empty() && polled_.begin()->first <= polls_) {
        auto action = std::move(polled_.begin()->second);
        polled_.erase(polled_.begin());
        action();
    }
    if (every_poll_) every_poll_();
}

void HeadlessHost::collect_port_writes() {
    for (const pc::PortWrite& write : pc::take_port_writes()) {
        writes_.push_back(write);
        const pc::SpeakerState& s = write.speaker;
        if (s.gate != last_speaker_.gate || s.data != last_speaker_.data || s.divisor != last_speaker_.divisor) {
            speaker_.push_back({write.time, s.gate, s.data, s.divisor});
            last_speaker_ = s;
        }
    }
}

const std::vector<SpeakerChange>& HeadlessHost::speaker_changes() {
    collect_port_writes();
    return speaker_;
}

const std::vector<pc::PortWrite>& HeadlessHost::port_writes() {
    collect_port_writes();
    return writes_;
}

bool save_screen_png(const std::string& path, int columns, int rows, host_shared::ColourSet colours) {
    pc::Frame frame = pc::render_display();
    for (uint32_t& pixel : frame.pixels) pixel = host_shared::colour_in_set(colours, pixel);
    const int width = frame.width * columns, height = frame.height * rows;
    std::vector<uint32_t> pixels;
    scale_frame(frame, width, height, pixels);
    return host_images::write_png(path, width, height, pixels);
}

}  // namespace headless
