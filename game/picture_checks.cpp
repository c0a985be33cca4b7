#include "game/picture_checks.h"

#include "game/game_state.h"
#include "graphics/image_record.h"

namespace game {

const PictureRole full_screen_picture = full_screen_role("the start picture");
const PictureRole plane_picture{
    "a plane picture", 1, playfield_width, 1, playfield_height, 64, plane_buffer_size - image_header_size,
    "is not a sprite of 64 to 444 pixel bytes within the play field"};
const PictureRole rising_picture{
    "a rising object's picture", 1, playfield_width, 1, playfield_height, 64, rising_buffer_size - image_header_size,
    "is not a sprite of 64 to 144 pixel bytes within the play field"};
const PictureRole falling_picture{
    "a falling object's picture", 1, playfield_width, 1, playfield_height, 64,
    falling_buffer_size - image_header_size, "is not a sprite of 64 to 224 pixel bytes within the play field"};
const PictureRole scenery_strip{"a scenery strip", 1, 1, playfield_height, playfield_height, 112, 112, "is not 1 x 112"};
const PictureRole passenger_picture = role_put_up_to("a passenger picture", 45, 144);

pc::FarPtr load_mask(int16_t number, pc::FarPtr sprite) {
    const ImageRecord& picture = *image_at(sprite);
    return load_picture(number, {"a mask", picture.width, picture.width, picture.height, picture.height, 1, 0xFFFF,
                                 "is not the size of its sprite"});
}

}  // namespace game
