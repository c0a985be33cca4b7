#pragma once
#include <array>
#include <cstdint>

namespace game {

// The scenery schedule: entry i shows strips schedule_start[i] up to, not including,
// schedule_end[i]; entry 31 is followed by entry 0.
constexpr int16_t schedule_length = 32;
extern const std::array<int16_t, schedule_length> schedule_start;
extern const std::array<int16_t, schedule_length> schedule_end;

// Draws one frame of the flying world in the play field and shows it: the objects
// erased, the scenery scrolled, the plane moved, the objects spawned or moved, the
// engine tone set. Leaves plane_probe for the flight loop's rules.
void world_frame_step();

}  // namespace game
