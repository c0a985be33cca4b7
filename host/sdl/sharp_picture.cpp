#include "host/sdl/sharp_picture.h"

#include <algorithm>
#include <cstring>

namespace sdl_host {

namespace {

// The four bytes of a pixel spread into 16-bit lanes, so that one multiplication weighs
// them all without carries (255 * 128 fits).
uint64_t spread(uint32_t pixel) {
    uint64_t lanes = pixel;
    lanes = (lanes | lanes << 16) & 0x0000FFFF0000FFFFull;
    return (lanes | lanes << 8) & 0x00FF00FF00FF00FFull;
}

uint32_t gather(uint64_t lanes) {
    lanes &= 0x00FF00FF00FF00FFull;
    lanes = (lanes | lanes >> 8) & 0x0000FFFF0000FFFFull;
    return uint32_t(lanes | lanes >> 16);
}

}  // namespace

// SDL's sampling: a 16.16 step, the first centre rounded as SDL rounds it, 7 bits of
// weight, and the edges held where the centre falls outside the enlarged picture.
std::vector<SharpPicture::Tap> SharpPicture::taps(int frame_size, int scale, int picture_size) {
    const int enlarged = frame_size * scale;
    const int step = int((uint32_t(enlarged) << 16) / uint32_t(picture_size));
    int position = int((int64_t(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<Tap> result(static_cast<size_t>(picture_size));
    for (Tap& tap : result) {
        const int index = position >> 16;
        if (position < 0) {
            tap = {0, 0, 0};
        } else if (index > enlarged - 2) {
            tap = {(enlarged - 1) / scale, (enlarged - 1) / scale, 0};
        } else {
            tap = {index / scale, (index + 1) / scale, (position >> 9) & 127};
        }
        position += step;
    }
    return result;
}

RowSpan SharpPicture::update(const pc::Frame& frame, const PictureLayout& layout) {
    const bool new_shape = layout.width != width_ || layout.height != height_ || frame.width != frame_width_ ||
                           frame.height != frame_height_ || layout.scale_x != scale_x_ || layout.scale_y != scale_y_;
    if (new_shape) {
        width_ = layout.width;
        height_ = layout.height;
        frame_width_ = frame.width;
        frame_height_ = frame.height;
        scale_x_ = layout.scale_x;
        scale_y_ = layout.scale_y;
        columns_ = taps(frame.width, layout.scale_x, width_);
        rows_ = taps(frame.height, layout.scale_y, height_);
        pixels_.assign(size_t(width_) * size_t(height_), 0);
        even_.assign(size_t(frame.width), 0);
        odd_.assign(size_t(frame.width), 0);
        whole_.assign(size_t(frame.width), 0);
    }
    // Which scan lines differ from the frame on show.
    std::vector<bool> changed(size_t(frame.height), new_shape);
    for (int line = 0; line < frame.height && !new_shape; ++line) {
        const size_t start = size_t(line) * size_t(frame.width);
        changed[size_t(line)] =
            std::memcmp(frame.pixels.data() + start, drawn_.pixels.data() + start, size_t(frame.width) * sizeof(uint32_t)) != 0;
    }
    RowSpan span{height_, 0};
    for (int y = 0; y < height_; ++y) {
        const Tap& tap = rows_[size_t(y)];
        if (!changed[size_t(tap.first)] && !changed[size_t(tap.second)]) continue;
        // Rows taken from one scan line alone come out the same: copy the one above.
        const bool repeat = y > span.first && tap.first == tap.second && rows_[size_t(y - 1)].first == tap.first &&
                            rows_[size_t(y - 1)].second == tap.first;
        if (repeat) {
            std::memcpy(pixels_.data() + size_t(y) * size_t(width_), row(y - 1), size_t(width_) * sizeof(uint32_t));
        } else {
            draw_row(frame, y);
        }
        span.first = std::min(span.first, y);
        span.end = y + 1;
    }
    drawn_ = frame;
    if (span.end == 0) span.first = 0;
    return span;
}

// Up and down first, each byte kept whole in 16 bits, then across, truncated once at the
// end: the rounding of SDL's SIMD smoothing.
void SharpPicture::draw_row(const pc::Frame& frame, int y) {
    const Tap& tap = rows_[size_t(y)];
    const uint32_t* upper = frame.pixels.data() + size_t(tap.first) * size_t(frame.width);
    const uint32_t* lower = frame.pixels.data() + size_t(tap.second) * size_t(frame.width);
    for (int x = 0; x < frame.width; ++x) {
        const uint64_t mixed = spread(upper[x]) * uint64_t(128 - tap.weight) + spread(lower[x]) * uint64_t(tap.weight);
        // Across, the sums need 23 bits: bytes 0 and 2 and bytes 1 and 3 in 32-bit lanes.
        even_[size_t(x)] = (mixed & 0xFFFF) | (mixed & 0xFFFF00000000ull);
        odd_[size_t(x)] = (mixed >> 16 & 0xFFFF) | (mixed >> 16 & 0xFFFF00000000ull);
        // A column between two halves of one frame pixel takes it as it is.
        whole_[size_t(x)] = gather(mixed >> 7);
    }
    uint32_t* out = pixels_.data() + size_t(y) * size_t(width_);
    for (int x = 0; x < width_; ++x) {
        const Tap& column = columns_[size_t(x)];
        const size_t a = size_t(column.first), b = size_t(column.second);
        if (a == b) {
            out[x] = whole_[a];
            continue;
        }
        const uint64_t left = uint64_t(128 - column.weight), right = uint64_t(column.weight);
        const uint64_t even = (even_[a] * left + even_[b] * right) >> 14, odd = (odd_[a] * left + odd_[b] * right) >> 14;
        out[x] = uint32_t((even & 0xFF) | (odd & 0xFF) << 8 | (even >> 32 & 0xFF) << 16 | (odd >> 32 & 0xFF) << 24);
    }
}

}  // namespace sdl_host
