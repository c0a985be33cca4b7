// The order in which the game shows the scenery: 32 stretches of strips,
// each from a start up to (not including) an end, shown one after another.
#pragma once

#include <array>
#include <set>
#include <utility>

#include "data/layout.h"

namespace sunny_data {

struct Stretch {
    int start, end;
};

constexpr std::array<Stretch, 32> schedule = {{
    {0, 420},   {140, 280}, {560, 630}, {420, 560}, {420, 560}, {560, 630}, {0, 140},   {350, 420},
    {280, 350}, {350, 420}, {0, 140},   {140, 280}, {700, 770}, {560, 630}, {560, 630}, {0, 140},
    {280, 420}, {630, 700}, {420, 560}, {630, 700}, {350, 420}, {280, 420}, {560, 630}, {0, 140},
    {700, 770}, {630, 700}, {700, 770}, {420, 490}, {280, 350}, {560, 630}, {140, 280}, {700, 770},
}};

// Every pair of tiles (left, right) that the schedule puts side by side.
inline std::set<std::pair<int, int>> tile_joins() {
    std::set<std::pair<int, int>> joins;
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        const Stretch& s = schedule[i];
        for (int edge = s.start + layout::tile_strips; edge < s.end; edge += layout::tile_strips)
            joins.emplace(edge / layout::tile_strips - 1, edge / layout::tile_strips);
        const Stretch& next = schedule[(i + 1) % schedule.size()];
        joins.emplace((s.end - 1) / layout::tile_strips, next.start / layout::tile_strips);
    }
    return joins;
}

}  // namespace sunny_data
