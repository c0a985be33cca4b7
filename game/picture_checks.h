#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "resources/checked_pictures.h"

// The roles of the game's pictures, against which each is checked as it is loaded.
namespace game {

// Sprites keep within the play field, since the buffer copies clip only the edges of a
// record no larger than the field, and hold at least 64 pixel bytes, since the plane's
// probe reads the 64th.
extern const PictureRole full_screen_picture;
extern const PictureRole plane_picture;
extern const PictureRole rising_picture;
extern const PictureRole falling_picture;
extern const PictureRole scenery_strip;
// Drawn at every place from byte column 0 to 45 and from row 92 to 144.
extern const PictureRole passenger_picture;

// A mask, which must have the size of its sprite.
pc::FarPtr load_mask(int16_t number, pc::FarPtr sprite);

}  // namespace game
