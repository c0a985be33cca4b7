// Every resource of "KPX_AIRD.DB", in resource-number order.
#pragma once

#include <vector>

#include "image_record.h"

namespace sunny_data {

// Resource numbers the programs load.
namespace resource {
constexpr int start_picture = 14;
constexpr int plane = 15;          // frames 15, 16; masks 17, 18
constexpr int rising = 19;         // kind k: pictures 19 + 4k, 20 + 4k, masks 21 + 4k, 22 + 4k
constexpr int falling = 27;        // kind k (0..2): pictures 27 + 4k, 28 + 4k, masks 29 + 4k, 30 + 4k
constexpr int airport_scene = 39;  // always stored unpacked: it is streamed to the screen
constexpr int passengers = 40;     // 40 + i standing, 46 + i, 52 + i, 58 + i walking
constexpr int first_strip = 64;    // strip j is 64 + j
constexpr int count = 834;
}  // namespace resource

std::vector<Record> build_resources();

}  // namespace sunny_data
