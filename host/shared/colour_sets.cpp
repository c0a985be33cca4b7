#include "host/shared/colour_sets.h"

namespace host_shared {

namespace {

// The colours of the game's palette that a set moves, as the machine's frame gives them.
constexpr uint32_t light_green = 0x55FF55, light_red = 0xFF5555, yellow = 0xFFFF55;

struct Moved {
    uint32_t cga, shown;
};
using Moves = std::array<Moved, 3>;

// Without the red cones (protanopia) or the green (deuteranopia), red and green differ
// only in lightness and in their share of blue: the grass turns turquoise, which has
// the blue that the yellow lacks, and the roofs a vermilion or a deeper red, darker than
// both. Without the blue cones (tritanopia) green and yellow come closest: the yellow
// warms a little towards orange, and the red towards pink. Blue and black stay.
constexpr Moves protanopia{{{light_green, 0x33DDCC}, {light_red, 0xDD3300}, {yellow, yellow}}};
constexpr Moves deuteranopia{{{light_green, 0x44EEDD}, {light_red, 0xCC2200}, {yellow, yellow}}};
constexpr Moves tritanopia{{{light_green, light_green}, {light_red, 0xFF4466}, {yellow, 0xFFDD66}}};

}  // namespace

const char* colour_set_name(ColourSet set) {
    switch (set) {
        case ColourSet::protanopia: return "protanopia";
        case ColourSet::deuteranopia: return "deuteranopia";
        case ColourSet::tritanopia: return "tritanopia";
        case ColourSet::cga: break;
    }
    return "cga";
}

std::optional<ColourSet> colour_set_named(std::string_view name) {
    for (const ColourSet set : colour_sets) {
        if (name == colour_set_name(set)) return set;
    }
    return std::nullopt;
}

// Deliberate change: the game tells the grass, the roofs and the plane apart by light
// green, light red and yellow, which a child without red or green cones can hardly tell
// apart; a set chosen by the host shows other colours for them, the programs unaware.
uint32_t colour_in_set(ColourSet set, uint32_t cga_colour) {
    const Moves* moves = set == ColourSet::protanopia     ? &protanopia
                         : set == ColourSet::deuteranopia ? &deuteranopia
                         : set == ColourSet::tritanopia   ? &tritanopia
                                                          : nullptr;
    if (moves == nullptr) return cga_colour;
    for (const Moved& move : *moves) {
        if (move.cga == cga_colour) return move.shown;
    }
    return cga_colour;
}

}  // namespace host_shared
