#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The colours the monitor shows for the CGA's sixteen: the CGA's own, or a set for a
// child who sees colours differently. The programs still choose their palette; the host
// shows its colours in the set chosen. Each set keeps every pair of colours the game
// tells things apart by (the blue sky, the light green, light red and yellow drawn on
// it, and the black behind the menus) clearly apart for that kind of colour vision,
// and keeps the blue sky, the yellow and the cheer.
namespace host_shared {

enum class ColourSet { cga, protanopia, deuteranopia, tritanopia };

inline constexpr std::array<ColourSet, 4> colour_sets{ColourSet::cga, ColourSet::protanopia, ColourSet::deuteranopia,
                                                       ColourSet::tritanopia};

// The set's name in a word: "cga", "protanopia", "deuteranopia", "tritanopia".
const char* colour_set_name(ColourSet set);
// The set of that name; none for any other word.
std::optional<ColourSet> colour_set_named(std::string_view name);

// The colour shown for a CGA colour (0xRRGGBB, as the machine's frame gives it); any
// other colour is shown as it is.
uint32_t colour_in_set(ColourSet set, uint32_t cga_colour);

}  // namespace host_shared
