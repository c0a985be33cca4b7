#include "host/headless/headless_host.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/images/png_file.h"
#include "pc/host_contract.h"

namespace headless {

namespace {

struct NamedKey {
    const char* name;
    pc::ExtendedKey key;
};

constexpr NamedKey extended_names[] = {
    {"F1", pc::ExtendedKey::f1},       {"F2", pc::ExtendedKey::f2},     {"F3", pc::ExtendedKey::f3},
    {"F4", pc::ExtendedKey::f4},       {"F5", pc::ExtendedKey::f5},     {"F6", pc::ExtendedKey::f6},
    {"F7", pc::ExtendedKey::f7},       {"F8", pc::ExtendedKey::f8},     {"F9", pc::ExtendedKey::f9},
    {"F10", pc::ExtendedKey::f10},     {"F11", pc::ExtendedKey::f11},   {"F12", pc::ExtendedKey::f12},
    {"UP", pc::ExtendedKey::up},       {"DOWN", pc::ExtendedKey::down}, {"LEFT", pc::ExtendedKey::left},
    {"RIGHT", pc::ExtendedKey::right}, {"HOME", pc::ExtendedKey::home}, {"END", pc::ExtendedKey::end},
    {"PGUP", pc::ExtendedKey::page_up}, {"PGDN", pc::ExtendedKey::page_down},
    {"INS", pc::ExtendedKey::insert},  {"DEL", pc::ExtendedKey::del},
};
// The keypad with NumLock off.
constexpr NamedKey keypad_names[] = {
    {"KP0", pc::ExtendedKey::insert},    {"KP1", pc::ExtendedKey::end},   {"KP2", pc::ExtendedKey::down},
    {"KP3", pc::ExtendedKey::page_down}, {"KP4", pc::ExtendedKey::left},  {"KP5", pc::ExtendedKey::keypad_5},
    {"KP6", pc::ExtendedKey::right},     {"KP7", pc::ExtendedKey::home},  {"KP8", pc::ExtendedKey::up},
    {"KP9", pc::ExtendedKey::page_up},   {"KP.", pc::ExtendedKey::del},
};

std::optional<KeyStroke> ordinary_key(const std::string& name, pc::Shift shift) {
    if (name == "ENTER") return KeyStroke{shift == pc::Shift::ctrl ? uint8_t(0x0A) : uint8_t(0x0D), 0x1C};
    if (name == "ESC") return KeyStroke{0x1B, 0x01};
    if (name == "BACKSPACE") return KeyStroke{shift == pc::Shift::ctrl ? uint8_t(0x7F) : uint8_t(0x08), 0x0E};
    if (name == "TAB") return KeyStroke{0x09, 0x0F};
    if (name == "SPACE") return KeyStroke{0x20, 0x39};
    if (name.size() != 1) return std::nullopt;
    const char c = name[0];
    if (shift == pc::Shift::alt) {
        const auto scan = pc::alt_scan_code(c);
        if (!scan) return std::nullopt;
        return KeyStroke{0, *scan};
    }
    if (shift == pc::Shift::ctrl) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        return KeyStroke{uint8_t(std::toupper(static_cast<unsigned char>(c)) - 'A' + 1), 0};
    }
    if (c < 0x20 || c > 0x7E) return std::nullopt;
    return KeyStroke{uint8_t(c), 0};
}

}  // namespace

std::optional<KeyStroke> key_by_name(const std::string& full_name) {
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
    for (const NamedKey& named : extended_names) {
        if (name == named.name) {
            const auto scan = pc::extended_scan_code(named.key, shift);
            if (!scan) return std::nullopt;
            return KeyStroke{0, *scan};
        }
    }
    for (const NamedKey& named : keypad_names) {
        if (name == named.name) {
            const auto stroke = pc::key_stroke({.kind = pc::KeyPress::Kind::keypad, .key = named.key}, shift);
            if (!stroke) return std::nullopt;
            return KeyStroke{stroke->character, stroke->scan_code};
        }
    }
    return ordinary_key(name, shift);
}

HeadlessHost::HeadlessHost(const pc::MachineConfig& config) {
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

KeyStroke checked_key(const std::string& name) {
    const auto key = key_by_name(name);
    if (!key) throw std::invalid_argument("unknown key name: " + name);
    return *key;
}

}  // namespace

void HeadlessHost::key_at_time(Nanoseconds time, const std::string& name) {
    const KeyStroke key = checked_key(name);
    at_time(time, [key] { pc::press_key(key.character, key.scan_code); });
}

void HeadlessHost::key_before_poll(uint64_t poll, const std::string& name) {
    const KeyStroke key = checked_key(name);
    before_poll(poll, [key] { pc::press_key(key.character, key.scan_code); });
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
    return next;
}

Nanoseconds HeadlessHost::sync(Nanoseconds now) {
    if (now > limit_) throw pc::MachineStop{limit_code_};
    while (!timed_.empty() && timed_.begin()->first <= now) {
        auto action = std::move(timed_.begin()->second);
        timed_.erase(timed_.begin());
        action();
    }
    collect_port_writes();
    // The port log is taken often enough that a long run never piles it up.
    return std::min(next_event_time(), now + 50'000'000);
}

void HeadlessHost::console_input() {
    ++polls_;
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

bool save_screen_png(const std::string& path) {
    const pc::Frame frame = pc::render_display();
    return host_images::write_png(path, frame.width, frame.height, frame.pixels);
}

}  // namespace headless
