#include "host/sdl/sharp_picture.h"

#include <algorithm>
#include <cstring>

namespace sdl_host {

namespace {

// Two pixels, each byte in a 16-bit lane, and the same in 8-bit lanes.
using Lanes = uint16_t __attribute__((vector_size(16)));
using Bytes = uint8_t __attribute__((vector_size(8)));
constexpr size_t lanes = 8;

Lanes load(const uint16_t* from) {
    Lanes v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

// Two pixels' lanes from two places.
Lanes load(const uint16_t* first, const uint16_t* second) {
    uint16_t both[lanes];
    std::memcpy(both, first, sizeof both / 2);
    std::memcpy(both + lanes / 2, second, sizeof both / 2);
    return load(both);
}

void store(uint16_t* to, Lanes v) { std::memcpy(to, &v, sizeof v); }
void store(uint8_t* to, Lanes v) {
    const Bytes bytes = __builtin_convertvector(v, Bytes);
    std::memcpy(to, &bytes, sizeof bytes);
}

// Sums of 128ths mixed once more, (up * a + down * b) >> 14, in 16 bits: the sums split
// into their top bits (a >> 7) and their remainders, which cannot carry past 16 bits apart.
template <typename T>
T mix(T a, T b, uint16_t up, uint16_t down) {
    const T high = T((a >> 7) * up + (b >> 7) * down);
    const T low = T(T((a & 127) * up + (b & 127) * down) >> 7);
    return T((high + low) >> 7);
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
    // Each column's two weights, once for each byte of a pixel.
    first_weights_.resize(size_t(width_) * 4);
    second_weights_.resize(size_t(width_) * 4);
    for (size_t x = 0; x < size_t(width_); ++x) {
        for (size_t lane = 0; lane < 4; ++lane) {
            first_weights_[x * 4 + lane] = uint16_t(128 - columns_[x].weight);
            second_weights_[x * 4 + lane] = uint16_t(columns_[x].weight);
        }
    }
    for (Sums& sums : sums_) sums = {-1, 0, 0, std::vector<uint16_t>(size_t(width_) * 4)};
    return true;
}

const uint16_t* SharpPicture::sums(const pc::Frame& frame, int line, int first, int end, const uint16_t* keep) {
    for (const Sums& kept : sums_) {
        if (kept.line == line && kept.first <= first && kept.end >= end) return kept.lanes.data();
    }
    Sums& made = sums_[sums_[0].lanes.data() == keep ? 1 : 0];
    made.line = line;
    made.first = first;
    made.end = end;
    // The frame pixels the columns take, each byte in 16 bits.
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.pixels.data() + size_t(line) * size_t(frame.width));
    const size_t from = size_t(columns_[size_t(first)].first) * 4, to = size_t(columns_[size_t(end - 1)].second + 1) * 4;
    wide_.resize(size_t(frame.width) * 4);
    for (size_t i = from; i < to; ++i) wide_[i] = bytes[i];
    uint16_t* sums = made.lanes.data();
    const uint16_t* wide = wide_.data();
    const uint16_t* first_weights = first_weights_.data();
    const uint16_t* second_weights = second_weights_.data();
    const Tap* columns = columns_.data();
    size_t x = size_t(first);
    for (; x + 2 <= size_t(end); x += 2) {
        const Tap& left = columns[x];
        const Tap& right = columns[x + 1];
        const Lanes mixed =
            load(wide + size_t(left.first) * 4, wide + size_t(right.first) * 4) * load(first_weights + x * 4) +
            load(wide + size_t(left.second) * 4, wide + size_t(right.second) * 4) * load(second_weights + x * 4);
        store(sums + x * 4, mixed);
    }
    for (size_t lane = 0; x < size_t(end) && lane < 4; ++lane) {
        sums[x * 4 + lane] = uint16_t(wide[size_t(columns[x].first) * 4 + lane] * first_weights[x * 4 + lane] +
                                      wide[size_t(columns[x].second) * 4 + lane] * second_weights[x * 4 + lane]);
    }
    return sums;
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
        auto* out_bytes = reinterpret_cast<uint8_t*>(out);
        const size_t from = size_t(first) * 4, to = size_t(end) * 4;
        if (tap.first != tap.second) {
            const uint16_t* upper_sums = sums(frame, tap.first, first, end, nullptr);
            const uint16_t* lower_sums = sums(frame, tap.second, first, end, upper_sums);
            const auto up = uint16_t(128 - tap.weight), down = uint16_t(tap.weight);
            size_t i = from;
            for (; i + lanes <= to; i += lanes) store(out_bytes + i, mix(load(upper_sums + i), load(lower_sums + i), up, down));
            for (; i < to; ++i) out_bytes[i] = uint8_t(mix(upper_sums[i], lower_sums[i], up, down));
            copied_line = -1;
        } else if (copied_line == tap.first && copied.first == first && copied.end == end) {
            // The same scan line over the same columns comes out the same: copy the row above.
            std::memcpy(out + first, row_at(y - 1) + first, size_t(end - first) * sizeof(uint32_t));
        } else {
            const uint16_t* line_sums = sums(frame, tap.first, first, end, nullptr);
            for (size_t i = from; i < to; ++i) out_bytes[i] = uint8_t(line_sums[i] >> 7);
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
