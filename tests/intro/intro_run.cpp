/*
 * Plays a script of keys and joystick buttons into the whole intro on a headless machine and turns
 * what lands in video memory back into text. Before the program starts, one callback per step is
 * tied to a numbered keyboard poll; when that poll comes, the callback records the screen and the
 * beeps so far, and then acts. Text is recovered by matching pixels against the intro's own font
 * table, and expected strings can be passed through the same match so that both sides agree.
 */
#include "intro_run.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "graphics/font_table.h"
#include "pc/clock.h"
#include "pc/dos_services.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "pc/program.h"

namespace intro_test {

namespace {

// Interrupt vectors take four bytes each from address 0, so the one for 1Ch lies at offset 70h.
constexpr pc::FarPtr tick_vector_at{0x1C * 4, 0};
constexpr Nanoseconds second = 1'000'000'000;

pc::FarPtr tick_vector() {
    pc::FarPtr vector;
    std::memcpy(&vector, pc::host_ptr(tick_vector_at), sizeof vector);
    return vector;
}

bool glyph_equal(const uint8_t* a, const uint8_t* b) { return std::memcmp(a, b, intro::glyph_size) == 0; }

// The intro's printable codes: the arrow pieces and 20h to 7Ah.
bool drawable(int code) { return (code >= 0x02 && code <= 0x09) || (code >= 0x20 && code <= 0x7A); }

// The first match wins, so codes with equal glyphs read back as the one searched first. Codes from
// 20h up go before the arrow pieces, which makes a blank cell a space.
char read_glyph(const uint8_t* rows) {
    for (int code = 0x20; code <= 0x7A; ++code) {
        if (glyph_equal(rows, intro::font_table + code * intro::glyph_size)) return char(code);
    }
    for (int code = 0x02; code <= 0x09; ++code) {
        if (glyph_equal(rows, intro::font_table + code * intro::glyph_size)) return char(code);
    }
    return '?';
}

}  // namespace

std::string Screen::text(int x, int y, int count, int ink, int row_step) const {
    std::string out;
    for (int cell = 0; cell < count; ++cell) {
        const int column = x + 2 * cell;
        uint8_t rows[8];
        for (int row = 0; row < 8; ++row) {
            uint8_t bits = 0;
            for (int p = 0; p < 8; ++p) {
                const int value = pixel(column * 4 + p, y + row * row_step);
                // Each cell is two bytes, or eight pixels, wide, and its leftmost pixel becomes
                // bit 7, as in the font's rows.
                if (ink == any_ink ? value != 0 : value == ink) bits = uint8_t(bits | 0x80 >> p);
            }
            rows[row] = bits;
        }
        out += read_glyph(rows);
    }
    return out;
}

Screen::Line Screen::line(int y, int ink, int row_step) const {
    Line best{-1, ""};
    size_t best_unread = ~size_t{0};
    for (int parity = 0; parity < 2; ++parity) {
        // Cells are two bytes wide, so text may start on an even or an odd column. From column 1
        // the 39th cell ends at byte 78; a 40th would run into byte 80, past the line.
        const std::string all = text(parity, y, parity == 0 ? 40 : 39, ink, row_step);
        const size_t first = all.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        const size_t last = all.find_last_not_of(' ');
        const std::string trimmed = all.substr(first, last - first + 1);
        const auto unread = size_t(std::count(trimmed.begin(), trimmed.end(), '?'));
        // The reading with fewer unmatched cells wins, and a tie keeps the even one.
        if (unread < best_unread) {
            best = {parity + 2 * int(first), trimmed};
            best_unread = unread;
        }
    }
    return best;
}

Screen screen_now() {
    const uint8_t* video = pc::host_ptr({0, pc::video_segment});
    return {pc::virtual_now(), {video, video + pc::video_memory_size}, pc::cga_mode_register(),
            pc::cga_colour_register()};
}

std::string as_read(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto code = uint8_t(c);
        out += drawable(code) ? read_glyph(intro::font_table + code * intro::glyph_size) : '?';
    }
    return out;
}

size_t beeps_heard(const std::vector<headless::SpeakerChange>& sound, Nanoseconds until) {
    size_t beeps = 0;
    bool sounding = false;
    for (const headless::SpeakerChange& change : sound) {
        if (change.time > until) break;
        const bool now = change.gate && change.data;
        // A beep counts when silence turns into sound, so a change of tone while the speaker
        // already sounds adds nothing.
        if (now && !sounding && change.divisor == 2000) ++beeps;
        sounding = now;
    }
    return beeps;
}

IntroRun run_intro(const Script& script) {
    headless::HeadlessHost host(script.config);
    const pc::FarPtr vector_before = tick_vector();
    host.stop_after(600 * second);
    pc::attach_stick(true);
    for (const auto& [time, key] : script.keys_at_time) host.key_at_time(time, key);
    if (script.prepare) script.prepare(host);

    IntroRun run;
    // Poll 1 is the first wait's flush; a step at every third poll from poll 2 falls on
    // a poll that reads, whether the key before it was ordinary or extended and whether
    // it ended its wait or not.
    for (size_t step = 0; step < script.steps.size(); ++step) {
        // Step 0 acts before poll 2, step 1 before poll 5, step 2 before poll 8. The screen is
        // saved before the action, so seen[i] shows what steps[i] met.
        host.before_poll(2 + 3 * step, [&, step] {
            run.seen.push_back(screen_now());
            run.menu_beeps.push_back(beeps_heard(host.speaker_changes()));
            if (script.on_step) script.on_step(step, run.seen.back());
            const std::string& name = script.steps[step];
            if (name == "BUTTON1" || name == "BUTTON2") {
                const int button = name == "BUTTON1" ? 0 : 1;
                pc::set_stick_button(button, true);
                // Released one poll later: step 0 presses before poll 2 and lets go before poll 3,
                // well ahead of step 1 at poll 5.
                host.before_poll(3 + 3 * step, [button] { pc::set_stick_button(button, false); });
            } else if (name != "-") {
                const auto key = headless::key_by_name(name);
                if (!key) throw std::invalid_argument("unknown key name: " + name);
                pc::press_key(key->character, key->scan_code);
            }
            if (step + 1 == script.steps.size()) host.stop_after(pc::virtual_now() + 60 * second);
        });
    }
    run.exit_code = pc::run_program(intro::intro_program());
    // Read while the host still exists, since it goes away when this function returns.
    run.end = screen_now();
    run.sound = host.speaker_changes();
    run.bios_video_mode = pc::peek_byte({pc::bios_video_mode_offset, pc::bios_data_segment});
    run.open_files = pc::open_file_count();
    run.tick_vector_restored = tick_vector() == vector_before;
    return run;
}

}  // namespace intro_test
