#pragma once
#include <cstdint>
#include <vector>

// The project's icon: the Sunny Jet in the CGA's colours on a patch of sky, drawn here
// so that the window, the desktop entry and the installer all show the same picture.
namespace host_images {

// size x size pixels as 0xAARRGGBB, row by row; size a multiple of 16.
std::vector<uint32_t> jet_icon_pixels(int size);

}  // namespace host_images
