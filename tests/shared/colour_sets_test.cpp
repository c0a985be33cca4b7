#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/shared/coloured_frame.h"
#include "pc/cga_display.h"
#include "pc/memory.h"
#include "pc/ports.h"
#include "pc/software_interrupt.h"
#include "tests/support/colour_vision.h"

namespace {

using host_shared::ColourSet;
using test_support::Vision;

// The pairs of CGA colours the game tells things apart by. Its pictures are drawn in
// the bright palette on blue: the sky, the grass (light green), the roofs, balloons and
// the frame around the field (light red), the plane, the tower and the words (yellow),
// each against the sky and against one another. The intro's menu writes light green
// and yellow on black.
constexpr int black = 0, blue = 1, light_green = 10, light_red = 12, yellow = 14;
struct Pair {
    int first, second;
    const char* name;
};
constexpr Pair pairs_told_apart[] = {
    {blue, light_green, "sky/grass"},          {blue, light_red, "sky/roof"},
    {blue, yellow, "sky/plane"},               {light_green, light_red, "grass/roof"},
    {light_green, yellow, "grass/plane"},      {light_red, yellow, "roof/plane"},
    {black, light_green, "menu/green words"},  {black, yellow, "menu/yellow words"},
};

// CIEDE2000 of 20 is more than the least difference of the CGA's own colours for normal
// vision (light green and yellow, 22.0), which every child tells apart; the CGA's
// colours fall to 3.8 (protanopia), 8.1 (deuteranopia) and 30.0 (tritanopia) there.
constexpr double floor_difference = 20.0;

const char* name_of(ColourSet set) { return host_shared::colour_set_name(set); }
const char* name_of(Vision vision) {
    switch (vision) {
        case Vision::normal: return "normal";
        case Vision::protanopia: return "protanopia";
        case Vision::deuteranopia: return "deuteranopia";
        case Vision::tritanopia: return "tritanopia";
    }
    return "?";
}

double difference(ColourSet set, Vision vision, const Pair& pair) {
    const auto seen = [&](int cga) { return test_support::lab_seen(host_shared::colour_in_set(set, pc::cga_colours[size_t(cga)]), vision); };
    return test_support::ciede2000(seen(pair.first), seen(pair.second));
}

// Published pairs of Sharma, Wu and Dalal's test data: the measure itself is right.
TEST(ColourVision, Ciede2000MatchesPublishedPairs) {
    struct Case {
        test_support::Lab first, second;
        double expected;
    };
    for (const Case& c : {Case{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                          Case{{50, 0, 0}, {50, -1, 2}, 2.3669},
                          Case{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                          Case{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                          Case{{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373}}) {
        EXPECT_NEAR(test_support::ciede2000(c.first, c.second), c.expected, 0.0001)
            << c.first.l << " " << c.first.a << " " << c.first.b;
        EXPECT_NEAR(test_support::ciede2000(c.second, c.first), c.expected, 0.0001);
    }
}

// Every set keeps every pair apart for normal vision and for the vision it is made
// for, by the floor. The whole table, every set under every vision, is printed, and
// shows why the sets are there: the CGA's own fail two of the three dichromacies.
TEST(ColourSets, EveryPairTheGameTellsApartStaysApart) {
    struct Case {
        ColourSet set;
        Vision made_for;
    };
    for (const Case& c : {Case{ColourSet::cga, Vision::normal}, Case{ColourSet::protanopia, Vision::protanopia},
                          Case{ColourSet::deuteranopia, Vision::deuteranopia},
                          Case{ColourSet::tritanopia, Vision::tritanopia}}) {
        for (const Vision vision : {Vision::normal, Vision::protanopia, Vision::deuteranopia, Vision::tritanopia}) {
            std::string row;
            for (const Pair& pair : pairs_told_apart) {
                const double d = difference(c.set, vision, pair);
                char cell[64];
                std::snprintf(cell, sizeof cell, " %s %.1f", pair.name, d);
                row += cell;
                if (vision == Vision::normal || vision == c.made_for) {
                    EXPECT_GE(d, floor_difference) << name_of(c.set) << " seen with " << name_of(vision) << ": " << pair.name;
                }
            }
            std::printf("%-12s %-12s%s\n", name_of(c.set), name_of(vision), row.c_str());
        }
    }
}

// A screen as the game draws it: four-colour graphics in the bright palette on blue,
// every value of a pixel in the first bytes.
void draw_game_palette_screen() {
    pc::RegisterSet regs{.ax = 0x04};
    pc::system_interrupt(0x10, regs, regs);
    pc::out_port(pc::port_cga_colour, 0x10 | blue);
    uint8_t* video = pc::host_ptr({0, pc::video_segment});
    video[0] = 0x1B;  // pixels 0, 1, 2, 3
    video[1] = 0xE4;  // pixels 3, 2, 1, 0
}

// The CGA set shows today's colours exactly, every one of the sixteen; another set
// shows its own from the first look on, follows the display's changes, and a change of
// set recolours the whole picture without the machine.
TEST(ColouredFrame, ShowsTheMachinesPictureInTheSetChosen) {
    for (const uint32_t colour : pc::cga_colours) EXPECT_EQ(host_shared::colour_in_set(ColourSet::cga, colour), colour);
    headless::HeadlessHost host;
    draw_game_palette_screen();
    pc::DisplayWatch watch;
    pc::Frame cga;
    host_shared::ColouredFrame coloured(cga);
    const auto update = [&] {
        watch.update(cga);
        return coloured.update(watch.whole(), watch.changes());
    };
    const auto in_set = [](ColourSet set) {
        pc::Frame frame = pc::render_display();
        for (uint32_t& pixel : frame.pixels) pixel = host_shared::colour_in_set(set, pixel);
        return frame.pixels;
    };
    ASSERT_TRUE(watch.changed());
    EXPECT_TRUE(update());
    EXPECT_EQ(coloured.picture().pixels, pc::render_display().pixels);
    for (const ColourSet set : host_shared::colour_sets) {
        coloured.set_colours(set);
        EXPECT_EQ(coloured.picture().pixels, in_set(set)) << name_of(set);
        // A change of a few pixels comes through the display's changes alone.
        pc::host_ptr({0, pc::video_segment})[2] ^= 0xFF;
        ASSERT_TRUE(watch.changed());
        ASSERT_FALSE(watch.whole());
        EXPECT_FALSE(update());
        EXPECT_EQ(coloured.picture().pixels, in_set(set)) << name_of(set) << " after a change";
    }
    EXPECT_NE(in_set(ColourSet::protanopia), in_set(ColourSet::cga));
}

}  // namespace
