#pragma once
#include <cstdint>

#include "pc/far_pointer.h"

// Loading pictures with a check of each against its role: the buffers it passes through
// and the place it is drawn. Addition: the game trusted its data file; a picture that
// does not fit would be copied past a sprite buffer, the play field or the screen, so it
// ends the game cleanly instead, with a message naming the file and the resource.
namespace game {

struct PictureRole {
    const char* name;
    int16_t min_width;
    int16_t max_width;
    int16_t min_height;
    int16_t max_height;
    uint16_t min_bytes;
    uint16_t max_bytes;
    // What is wrong with a picture outside these limits.
    const char* fault;
};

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

pc::FarPtr load_picture(int16_t number, const PictureRole& role);
// A mask, which must have the size of its sprite.
pc::FarPtr load_mask(int16_t number, pc::FarPtr sprite);

}  // namespace game
