#pragma once
#include <array>
#include <cstdint>

#include "pc/far_pointer.h"

namespace game {

// A passenger's greeting: two zero-terminated lines, the second right after the
// first's terminator, so that a record is also a message pair for message_box.
struct PassengerMessage {
    char line1[14];
    char line2[20];
};
static_assert(sizeof(PassengerMessage) == 34);
extern const std::array<PassengerMessage, 6> passenger_messages;

// The two pictures of the passenger who is walking.
extern std::array<pc::FarPtr, 2> walk_frames;

// The stop at the airport: the passenger on board walks off to their place, the next
// one walks to the plane and greets the player. Returns 1 when the sixth passenger has
// been carried, after the closing count and the closing message; otherwise 0.
int16_t airport_stop();

}  // namespace game
