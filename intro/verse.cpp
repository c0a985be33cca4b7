#include "intro/verse.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "graphics/text.h"
#include "intro/intro_screen.h"
#include "pc/waiting_for.h"
#include "system/keyboard.h"

namespace intro {

namespace {

using VerseScreen = std::array<const char*, 4>;

constexpr std::array<VerseScreen, 3> verse{{
    {"It's sunny in Willow-Brook town,", "No Teeny Friend wears a frown;", "They sing a cheerful song",
     "And smile the whole day long."},
    {"Now it's your turn to fly", "Way up high into the sky:", "Pilot the Willow-Brook Sunny Jet",
     "And climb higher, higher yet!"},
    {"So buckle up, get set, let's go!", "Take off and fly high and low;", "Catch a balloon, a kite, a star",
     "On the way, from near and far!"},
}};

// Short lines, centred on the screen in double height.
constexpr bool verse_lines_fit() {
    for (const VerseScreen& screen : verse) {
        for (const char* line : screen) {
            const size_t length = std::string_view(line).size();
            if (length < 17 || length > 32) return false;
        }
    }
    return true;
}
static_assert(verse_lines_fit());

constexpr std::array<int16_t, 4> line_y{44, 68, 92, 116};
constexpr int16_t prompt_y = 191;

}  // namespace

void show_verse() {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::page);
    for (const VerseScreen& screen : verse) {
        setup_intro_screen(1);
        set_text_style(0xFFFF, 0, 1);
        for (size_t i = 0; i < screen.size(); ++i) draw_text_centered(line_y[i], screen[i]);
        double_rows = 0;
        ink = 0x5555;
        draw_text_centered(prompt_y, "Press Any Key.");
        wait_key();
    }
}

}  // namespace intro
