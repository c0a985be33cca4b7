#include "intro/menu.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "graphics/text.h"
#include "intro/intro_screen.h"
#include "intro/intro_waits.h"
#include "intro/text_three.h"
#include "pc/waiting_for.h"
#include "system/keyboard.h"
#include "system/speaker.h"

namespace intro {

namespace {

constexpr uint16_t colour_1 = 0x5555;
constexpr uint16_t colour_2 = 0xAAAA;
constexpr uint16_t colour_3 = 0xFFFF;

// A key of the numeric keypad drawn as 5 x 4 character cells: its digit in the first
// cell, its arrow made of the font's arrow pieces 02h to 09h.
using KeyPicture = std::array<const char*, 4>;
constexpr KeyPicture up_key{"8    ", "     ", "    \x02", "    \x03"};
constexpr KeyPicture left_key{"4    ", "     ", " \x06\x07\x07 ", "     "};
constexpr KeyPicture right_key{"6    ", "     ", " \x08\x08\x09 ", "     "};
constexpr KeyPicture down_key{"2    ", "     ", "    \x05", "    \x04"};

struct KeyPlace {
    const KeyPicture* key;
    int16_t x;
    int16_t y;
};

struct BodyLine {
    int16_t y;
    const char* text;
};

struct Page {
    const char* title;
    // A second title line at scan line 10, or none.
    const char* title_continued;
    std::span<const BodyLine> body;
    // The key pictures stand after this many body lines.
    size_t lines_before_keys;
    std::span<const KeyPlace> keys;
};

constexpr std::array<BodyLine, 5> page_1{{
    {70, "1. The game starts with the Sunny Jet at"},
    {80, "   the airport. One of the Teeny Friends"},
    {90, "   is climbing aboard, while the other"},
    {100, "   five wait for their flight. Press"},
    {110, "   ENTER to start playing."},
}};
constexpr std::array<BodyLine, 4> page_2{{
    {75, "2. The Sunny Jet taxis down the runway."},
    {85, "   When it is ready to go, press the"},
    {95, "   UP ARROW key to lift it into the"},
    {105, "   air:"},
}};
constexpr std::array<BodyLine, 9> page_3{{
    {20, "3. Fly over the city and the country,"},
    {30, "   over lakes and rivers. On the way,"},
    {40, "   catch the snowflakes, stars,"},
    {50, "   balloons and kites. To catch one,"},
    {60, "   steer the Sunny Jet into its centre"},
    {70, "   with the four arrow keys on the"},
    {80, "   number pad:"},
    {164, "   Every object that you catch will"},
    {174, "   disappear and earn you points!"},
}};
constexpr std::array<BodyLine, 3> page_4{{
    {80, "4. Pick up and drop off the six Teeny"},
    {90, "   Friends, one at a time, at the Teeny"},
    {100, "   Friends Airport."},
}};
constexpr std::array<BodyLine, 5> page_5{{
    {70, "5. The game is over when all six of the"},
    {80, "   Teeny Friends have had their ride"},
    {90, "   (on all levels), or when the Sunny"},
    {100, "   Jet has used up all of its fuel"},
    {110, "   (on levels 2 and 3)."},
}};
constexpr std::array<BodyLine, 12> page_6{{
    {15, "1. Points"},
    {35, "a. 50 points for each balloon, kite,"},
    {45, "   snowflake or star that you catch."},
    {55, "   Catch as many as you can!"},
    {75, "b. 100 points for each landing at the"},
    {85, "   airport that drops off or picks up"},
    {95, "   a passenger."},
    {115, "c. 200 points for flying through the"},
    {125, "   Willow-Brook TV antenna."},
    {145, "d. 50 points are lost for each flight"},
    {155, "   into a bolt of lightning (level 3"},
    {165, "   only)."},
}};
constexpr std::array<BodyLine, 9> page_7{{
    {25, "2. Fuel"},
    {55, "a. Landing anywhere but at the airport"},
    {65, "   uses up fuel."},
    {95, "b. Flying in front of buildings or"},
    {105, "   trees, or through the clouds or the"},
    {115, "   blimp, slows the Sunny Jet down and"},
    {125, "   uses up fuel."},
    {155, "c. Each time a passenger is picked up"},
    {165, "   or dropped off, the tank is filled."},
}};
constexpr std::array<BodyLine, 7> page_8{{
    {15, "1. Level 1"},
    {45, "a. Fly for as long as you like, earning"},
    {55, "   points for all that you catch and"},
    {65, "   for every landing at the airport."},
    {85, "b. There is no time limit."},
    {105, "c. The FUEL gauge is not used on"},
    {115, "   level 1."},
}};
constexpr std::array<BodyLine, 12> page_9{{
    {15, "2. Level 2"},
    {35, "a. Just like level 1, but the things"},
    {45, "   to catch come along more quickly."},
    {55, "   Keep your eyes open!"},
    {75, "b. The fuel is limited. The FUEL gauge"},
    {85, "   at the bottom of the screen shows"},
    {95, "   how much is left. Earn as many"},
    {105, "   points as you can before the tank"},
    {115, "   is empty."},
    {135, "c. The game ends when the fuel runs"},
    {145, "   out, or when all six passengers"},
    {155, "   have had their flight."},
}};
constexpr std::array<BodyLine, 6> page_10{{
    {15, "3. Level 3"},
    {75, "   Level 3 is just like level 2, but"},
    {85, "   watch out for bolts of lightning!"},
    {95, "   Flying into one costs you points"},
    {105, "   and fuel, so steer around them and"},
    {115, "   keep the Sunny Jet safe."},
}};
constexpr std::array<BodyLine, 4> page_11{{
    {65, "1. Press F1 to turn the sound off, and"},
    {75, "   press it again to turn it back on."},
    {105, "2. Press ESC to leave the game at any"},
    {115, "   time."},
}};
constexpr std::array<BodyLine, 6> page_12{{
    {55, "1. The joystick is used when you answer"},
    {65, "   YES to the joystick question at the"},
    {75, "   start of the game."},
    {105, "2. Move the joystick up, down, left or"},
    {115, "   right, and the Sunny Jet flies that"},
    {125, "   way."},
}};

// The up key under page 2's lines; page 3's four keys in a cross between its two
// groups of lines, none overlapping another.
constexpr std::array<KeyPlace, 1> page_2_keys{{{&up_key, 35, 120}}};
constexpr std::array<KeyPlace, 4> page_3_keys{{
    {&up_key, 35, 90},
    {&left_key, 23, 106},
    {&right_key, 47, 106},
    {&down_key, 35, 130},
}};

constexpr std::array<Page, 12> pages{{
    {"Playing the Game", nullptr, page_1, page_1.size(), {}},
    {"Playing the Game (cont.)", nullptr, page_2, page_2.size(), page_2_keys},
    {"Playing the Game (cont.)", nullptr, page_3, 7, page_3_keys},
    {"Playing the Game (cont.)", nullptr, page_4, page_4.size(), {}},
    {"Playing the Game (cont.)", nullptr, page_5, page_5.size(), {}},
    {"Earning or Losing Points and Fuel", nullptr, page_6, page_6.size(), {}},
    {"Earning or Losing Points and Fuel", "(cont.)", page_7, page_7.size(), {}},
    {"Levels of Play", nullptr, page_8, page_8.size(), {}},
    {"Levels of Play (cont.)", nullptr, page_9, page_9.size(), {}},
    {"Levels of Play (cont.)", nullptr, page_10, page_10.size(), {}},
    {"Special Key Help", nullptr, page_11, page_11.size(), {}},
    {"Using the Joystick", nullptr, page_12, page_12.size(), {}},
}};

// draw_text does not wrap: a line longer than the screen's 40 characters would run
// into the next scan line's memory.
constexpr bool body_lines_fit() {
    for (const Page& page : pages) {
        for (const BodyLine& line : page.body) {
            if (std::string_view(line.text).size() > 40) return false;
        }
    }
    return true;
}
static_assert(body_lines_fit());

constexpr int16_t key_row_height = 8;
constexpr int16_t footer_y = 192;

// The key pictures are drawn in colour 2 around the ink's colour 3.
void draw_keys(std::span<const KeyPlace> keys) {
    if (keys.empty()) return;
    paper = colour_2;
    for (const KeyPlace& place : keys) {
        for (size_t row = 0; row < place.key->size(); ++row) {
            draw_text(place.x, int16_t(place.y + int16_t(row) * key_row_height), (*place.key)[row]);
        }
    }
    paper = 0;
}

void show_menu() {
    setup_intro_screen(0);
    set_text_style(colour_3, 0, 1);
    draw_text_three(16, 75, colour_1, colour_3, colour_1, "Press", " P ", "To Start Program");
    draw_text_three(16, 95, colour_1, colour_3, colour_1, "Press", " I ", "For Instructions");
}

// Waits for P (start) or I (instructions), beeping at any other key, an extended key
// included.
bool menu_says_start() {
    for (;;) {
        wait_keyboard();
        const int16_t code = typed_character();
        if (code == 'p' || code == 'P') return true;
        if (code == 'i' || code == 'I') return false;
        beep(2000, 1, 20000, 1);
    }
}

void show_page(const Page& page) {
    setup_intro_screen(1);
    ink = colour_1;
    draw_text_centered(0, page.title);
    if (page.title_continued != nullptr) draw_text_centered(10, page.title_continued);
    ink = colour_3;
    for (size_t i = 0; i <= page.body.size(); ++i) {
        if (i == page.lines_before_keys) draw_keys(page.keys);
        if (i < page.body.size()) draw_text(0, page.body[i].y, page.body[i].text);
    }
    ink = colour_1;
    draw_text(0, footer_y, "Press any key to continue.");
    wait_key();
}

void show_instruction_pages() {
    const pc::WaitingFor waiting_for(pc::WaitingPoint::page);
    paper = 0;
    ink_toggle = 0;
    paper_toggle = 0;
    double_rows = 0;
    for (const Page& page : pages) show_page(page);
}

}  // namespace

void run_menu() {
    for (;;) {
        const pc::WaitingFor waiting_for(pc::WaitingPoint::intro_menu);
        show_menu();
        if (menu_says_start()) return;
        show_instruction_pages();
    }
}

}  // namespace intro
