#include "host/sdl/sharp_picture.h"

#include <algorithm>
#include <cstring>

namespace sdl_host {

namespace {

// A pixel's four bytes, each in its own lane.
using Bytes = uint8_t __attribute__((vector_size(4)));
using Lanes16 = uint16_t __attribute__((vector_size(8)));
using Lanes32 = uint32_t __attribute__((vector_size(16)));

Lanes16 widen(uint32_t pixel) {
    Bytes bytes;
    std::memcpy(&bytes, &pixel, sizeof pixel);
    return __builtin_convertvector(bytes, Lanes16);
}

uint64_t to_bits(Lanes16 lanes) {
    uint64_t bits;
    std::memcpy(&bits, &lanes, sizeof bits);
    return bits;
}

Lanes16 from_bits(uint64_t bits) {
    Lanes16 lanes;
    std::memcpy(&lanes, &bits, sizeof bits);
    return lanes;
}

template <typename Vector>
uint32_t narrow(Vector lanes) {
    const Bytes bytes = __builtin_convertvector(lanes, Bytes);
    uint32_t pixel;
    std::memcpy(&pixel, &bytes, sizeof pixel);
    return pixel;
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
        // A neighbour of no weight is no neighbour: nothing of it shows.
        if (tap.weight == 0) tap.second = tap.first;
        position += step;
    }
    return result;
}

bool SharpPicture::reshape(const pc::Frame& frame, const PictureLayout& layout) {
    if (layout.width == width_ && layout.height == height_ && frame.width == frame_width_ && frame.height == frame_height_ &&
        layout.scale_x == scale_x_ && layout.scale_y == scale_y_) {
        return false;
    }
    width_ = layout.width;
    height_ = layout.height;
    frame_width_ = frame.width;
    frame_height_ = frame.height;
    scale_x_ = layout.scale_x;
    scale_y_ = layout.scale_y;
    columns_ = taps(frame.width, layout.scale_x, width_);
    rows_ = taps(frame.height, layout.scale_y, height_);
    // Both neighbours only grow from column to column.
    reach_from_.resize(size_t(frame.width) + 1);
    reach_before_.resize(size_t(frame.width) + 1);
    for (int pixel = 0, from = 0, before = 0; pixel <= frame.width; ++pixel) {
        while (from < width_ && columns_[size_t(from)].second < pixel) ++from;
        while (before < width_ && columns_[size_t(before)].first < pixel) ++before;
        reach_from_[size_t(pixel)] = from;
        reach_before_[size_t(pixel)] = before;
    }
    for (Sums& sums : sums_) sums = {-1, 0, 0, std::vector<uint64_t>(size_t(width_))};
    return true;
}

const uint64_t* SharpPicture::sums(const pc::Frame& frame, int line, int first, int end, const uint64_t* keep) {
    for (const Sums& kept : sums_) {
        if (kept.line == line && kept.first <= first && kept.end >= end) return kept.lanes.data();
    }
    Sums& made = sums_[sums_[0].lanes.data() == keep ? 1 : 0];
    made.line = line;
    made.first = first;
    made.end = end;
    const uint32_t* pixels = frame.pixels.data() + size_t(line) * size_t(frame.width);
    for (int x = first; x < end; ++x) {
        const Tap& tap = columns_[size_t(x)];
        const Lanes16 mixed = widen(pixels[tap.first]) * uint16_t(128 - tap.weight) + widen(pixels[tap.second]) * uint16_t(tap.weight);
        made.lanes[size_t(x)] = to_bits(mixed);
    }
    return made.lanes.data();
}

// Up and down, then across, truncated once at the end: the rounding of SDL's SIMD
// smoothing. Mixed across first instead, the sums are the same.
const std::vector<PictureRect>& SharpPicture::draw(const pc::Frame& frame, const PictureLayout& layout,
                                                   const std::vector<PixelSpan>& changed, uint32_t* target, ptrdiff_t pitch) {
    const bool all = reshape(frame, layout);
    drawn_.clear();
    for (Sums& kept : sums_) kept.line = -1;  // made from the frame before
    // The picture columns each scan line's change reaches.
    reach_.assign(size_t(frame_height_), PixelSpan{});
    for (int line = 0; line < frame_height_; ++line) {
        PixelSpan span = all ? PixelSpan{0, frame_width_} : line < int(changed.size()) ? changed[size_t(line)] : PixelSpan{};
        span.first = std::max(span.first, 0);
        span.end = std::min(span.end, frame_width_);
        if (span.first < span.end) reach_[size_t(line)] = {reach_from_[size_t(span.first)], reach_before_[size_t(span.end)]};
    }
    const auto row_at = [&](int y) { return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + y * pitch); };
    PixelSpan copied{};  // the columns of the row above, when drawn from one scan line alone
    int copied_line = -1;
    for (int y = 0; y < height_; ++y) {
        const Tap& tap = rows_[size_t(y)];
        const PixelSpan& upper = reach_[size_t(tap.first)];
        const PixelSpan& lower = reach_[size_t(tap.second)];
        if (upper.first == upper.end && lower.first == lower.end) {
            copied_line = -1;
            continue;
        }
        const int first = lower.first == lower.end ? upper.first : upper.first == upper.end ? lower.first : std::min(upper.first, lower.first);
        const int end = std::max(upper.end, lower.end);
        uint32_t* out = row_at(y);
        if (tap.first != tap.second) {
            const uint64_t* a = sums(frame, tap.first, first, end, nullptr);
            const uint64_t* b = sums(frame, tap.second, first, end, a);
            const auto up = uint32_t(128 - tap.weight), down = uint32_t(tap.weight);
            for (int x = first; x < end; ++x) {
                const Lanes32 mixed = __builtin_convertvector(from_bits(a[x]), Lanes32) * up +
                                      __builtin_convertvector(from_bits(b[x]), Lanes32) * down;
                out[x] = narrow(mixed >> 14);
            }
            copied_line = -1;
        } else if (copied_line == tap.first && copied.first == first && copied.end == end) {
            // The same scan line over the same columns comes out the same: copy the row above.
            std::memcpy(out + first, row_at(y - 1) + first, size_t(end - first) * sizeof(uint32_t));
        } else {
            const uint64_t* a = sums(frame, tap.first, first, end, nullptr);
            for (int x = first; x < end; ++x) out[x] = narrow(from_bits(a[x]) >> 7);
            copied_line = tap.first;
            copied = {first, end};
        }
        PictureRect* rect = drawn_.empty() || drawn_.back().y + drawn_.back().height != y ? nullptr : &drawn_.back();
        if (rect == nullptr) {
            drawn_.push_back({first, y, end - first, 1});
        } else {
            const int left = std::min(rect->x, first), right = std::max(rect->x + rect->width, end);
            *rect = {left, rect->y, right - left, rect->height + 1};
        }
    }
    return drawn_;
}

}  // namespace sdl_host
