/*
 * Sizes the caller's buffer to the picture and fills it without gaps, the stride being the width.
 */
#include "host/headless/scaled_frame.h"

namespace headless {

void scale_frame(const pc::Frame& frame, int width, int height, std::vector<uint32_t>& picture) {
    picture.resize(size_t(width) * size_t(height));
    scale_pixels(frame.pixels.data(), frame.width, frame.height, picture.data(), width, height, width);
}

}  // namespace headless
