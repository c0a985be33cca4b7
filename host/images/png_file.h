#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host_images {

// Writes an RGB picture (0xRRGGBB pixels, row by row) as a PNG file. Returns false,
// with nothing left behind, when the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace host_images
