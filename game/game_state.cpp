#include "game/game_state.h"

#include "system/program_globals.h"

namespace game {

PROGRAM_GLOBAL(GameState, game_state, );

PROGRAM_GLOBAL(PicturePair, plane_images, );
PROGRAM_GLOBAL(PicturePair, plane_masks, );
using RisingPictures = std::array<PicturePair, 2>;
using FallingPictures = std::array<PicturePair, 3>;
using SceneryStrips = std::array<pc::FarPtr, scenery_strip_count>;
PROGRAM_GLOBAL(RisingPictures, rising_images, );
PROGRAM_GLOBAL(RisingPictures, rising_masks, );
PROGRAM_GLOBAL(FallingPictures, falling_images, );
PROGRAM_GLOBAL(FallingPictures, falling_masks, );
PROGRAM_GLOBAL(SceneryStrips, scenery_strips, );

PROGRAM_GLOBAL(pc::FarPtr, plane_work, );
PROGRAM_GLOBAL(pc::FarPtr, plane_save, );
PROGRAM_GLOBAL(pc::FarPtr, rising_work, );
PROGRAM_GLOBAL(pc::FarPtr, rising_save, );
PROGRAM_GLOBAL(pc::FarPtr, falling_work, );
PROGRAM_GLOBAL(pc::FarPtr, falling_save, );

PROGRAM_STATIC_AREA(playfield, playfield_area_size);

}  // namespace game
