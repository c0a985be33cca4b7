#include "host/sdl/sharp_picture.h"

#include <algorithm>
#include <cstring>
#include <optional>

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

// Joins spans that overlap or touch; both lists are in order.
void join(const std::vector<pc::Span>& a, const std::vector<pc::Span>& b, std::vector<pc::Span>& joined) {
    joined.clear();
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const pc::Span& next = j == b.size() || (i < a.size() && a[i].first <= b[j].first) ? a[i++] : b[j++];
        if (!joined.empty() && next.first <= joined.back().end) {
            joined.back().end = std::max(joined.back().end, next.end);
        } else {
            joined.push_back(next);
        }
    }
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

bool SharpPicture::reshape(const pc::Frame& frame, const host_shared::PictureLayout& layout) {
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
    for (Sums& sums : sums_) sums = {-1, std::vector<uint16_t>(size_t(width_) * 4)};
    return true;
}

const uint16_t* SharpPicture::sums(const pc::Frame& frame, int line, const uint16_t* keep) {
    for (const Sums& kept : sums_) {
        if (kept.line == line) return kept.lanes.data();
    }
    Sums& made = sums_[sums_[0].lanes.data() == keep ? 1 : 0];
    made.line = line;
    const auto* bytes = reinterpret_cast<const uint8_t*>(frame.pixels.data() + size_t(line) * size_t(frame.width));
    wide_.resize(size_t(frame.width) * 4);
    uint16_t* sums = made.lanes.data();
    const uint16_t* wide = wide_.data();
    const uint16_t* first_weights = first_weights_.data();
    const uint16_t* second_weights = second_weights_.data();
    const Tap* columns = columns_.data();
    for (const pc::Span& run : needed_[size_t(line)]) {
        // The frame pixels the columns take, each byte in 16 bits.
        const size_t from = size_t(columns[run.first].first) * 4, to = size_t(columns[run.end - 1].second + 1) * 4;
        for (size_t i = from; i < to; ++i) wide_[i] = bytes[i];
        size_t x = size_t(run.first);
        for (; x + 2 <= size_t(run.end); x += 2) {
            const Tap& left = columns[x];
            const Tap& right = columns[x + 1];
            const Lanes mixed =
                load(wide + size_t(left.first) * 4, wide + size_t(right.first) * 4) * load(first_weights + x * 4) +
                load(wide + size_t(left.second) * 4, wide + size_t(right.second) * 4) * load(second_weights + x * 4);
            store(sums + x * 4, mixed);
        }
        for (size_t lane = 0; x < size_t(run.end) && lane < 4; ++lane) {
            sums[x * 4 + lane] = uint16_t(wide[size_t(columns[x].first) * 4 + lane] * first_weights[x * 4 + lane] +
                                          wide[size_t(columns[x].second) * 4 + lane] * second_weights[x * 4 + lane]);
        }
    }
    return sums;
}

// Up and down, then across, truncated once at the end: the rounding of SDL's SIMD
// smoothing. Mixed across first instead, the sums are the same.
void SharpPicture::draw_columns(const pc::Frame& frame, const Tap& tap, uint8_t* out, const std::vector<pc::Span>& runs) {
    const uint16_t* upper_sums = sums(frame, tap.first, nullptr);
    const uint16_t* lower_sums = tap.first == tap.second ? upper_sums : sums(frame, tap.second, upper_sums);
    const auto up = uint16_t(128 - tap.weight), down = uint16_t(tap.weight);
    for (const pc::Span& run : runs) {
        const size_t from = size_t(run.first) * 4, to = size_t(run.end) * 4;
        if (tap.first == tap.second) {
            for (size_t i = from; i < to; ++i) out[i] = uint8_t(upper_sums[i] >> 7);
            continue;
        }
        size_t i = from;
        for (; i + lanes <= to; i += lanes) store(out + i, mix(load(upper_sums + i), load(lower_sums + i), up, down));
        for (; i < to; ++i) out[i] = uint8_t(mix(upper_sums[i], lower_sums[i], up, down));
    }
}

// Runs of a row a few pixels apart go in one rectangle; each such group continues the
// rectangle of the row above that it costs the window least to widen, where the pixels
// that rectangle then sends without need stay under the cost of a rectangle of its own.
void SharpPicture::enclose(const std::vector<pc::Span>& runs, int left, int top) {
    std::erase_if(open_, [&](size_t index) { return drawn_[index].y + drawn_[index].h != top; });
    continuing_.clear();
    for (size_t i = 0; i < runs.size();) {
        const int first = left + runs[i].first;
        int64_t used = 0;
        int end = first;
        for (; i < runs.size() && left + runs[i].first - end <= row_gap; ++i) {
            used += runs[i].end - runs[i].first;
            end = left + runs[i].end;
        }
        const auto waste = [&](size_t index) {
            const SDL_Rect& rect = drawn_[index];
            const int width = std::max(rect.x + rect.w, end) - std::min(rect.x, first);
            return int64_t(width) * (top + 1 - rect.y) - used_[index] - used;
        };
        // A rectangle already widened over the group on this row takes it, so that no
        // pixel is sent twice.
        const auto covering = std::find_if(continuing_.begin(), continuing_.end(), [&](size_t index) {
            return drawn_[index].x < end && first < drawn_[index].x + drawn_[index].w;
        });
        const auto open = std::min_element(open_.begin(), open_.end(), [&](size_t a, size_t b) { return waste(a) < waste(b); });
        const bool widen = covering != continuing_.end();
        const std::optional<size_t> best = widen ? std::optional(*covering) : open != open_.end() ? std::optional(*open) : std::nullopt;
        if (best && (widen || waste(*best) <= rectangle_cost)) {
            SDL_Rect& rect = drawn_[*best];
            const int x = std::min(rect.x, first), right = std::max(rect.x + rect.w, end);
            rect = {x, rect.y, right - x, top + 1 - rect.y};
            used_[*best] += used;
            if (!widen) {
                continuing_.push_back(*best);
                open_.erase(open);
            }
        } else {
            continuing_.push_back(drawn_.size());
            drawn_.push_back({first, top, end - first, 1});
            used_.push_back(used);
        }
    }
    open_.swap(continuing_);
}

const std::vector<SDL_Rect>& SharpPicture::draw(const pc::Frame& frame, const host_shared::PictureLayout& layout,
                                                   const std::vector<pc::LineSpan>& changed, uint32_t* target, ptrdiff_t pitch) {
    const bool all = reshape(frame, layout);
    drawn_.clear();
    used_.clear();
    open_.clear();
    for (Sums& kept : sums_) kept.line = -1;  // made from the frame before
    // The picture columns each scan line's changes reach.
    reach_.resize(size_t(frame_height_));
    needed_.resize(size_t(frame_height_));
    for (auto& runs : reach_) runs.clear();
    const auto reach = [&](const pc::LineSpan& run) {
        const int first = std::max(run.columns.first, 0), end = std::min(run.columns.end, frame_width_);
        if (run.line < 0 || run.line >= frame_height_ || first >= end) return;
        reach_[size_t(run.line)].push_back({reach_from_[size_t(first)], reach_before_[size_t(end)]});
    };
    if (all) {
        for (int line = 0; line < frame_height_; ++line) reach({line, {0, frame_width_}});
    } else {
        for (const pc::LineSpan& run : changed) reach(run);
    }
    static const std::vector<pc::Span> none;
    // In order, and joined where they meet.
    for (auto& runs : reach_) {
        if (runs.size() < 2) continue;
        std::sort(runs.begin(), runs.end(), [](const pc::Span& a, const pc::Span& b) { return a.first < b.first; });
        join(runs, none, row_runs_);
        runs.swap(row_runs_);
    }
    const auto reach_of = [&](int line) -> const std::vector<pc::Span>& {
        return line >= 0 && line < frame_height_ ? reach_[size_t(line)] : none;
    };
    for (int line = 0; line < frame_height_; ++line) {
        needed_[size_t(line)].clear();
        if (reach_of(line - 1).empty() && reach_of(line).empty() && reach_of(line + 1).empty()) continue;
        join(reach_[size_t(line)], reach_of(line - 1), row_runs_);
        join(row_runs_, reach_of(line + 1), needed_[size_t(line)]);
    }
    const auto row_at = [&](int y) { return reinterpret_cast<uint8_t*>(target) + y * pitch; };
    int copied_line = -1;  // the scan line the row above was drawn from alone
    int joined_first = -1;  // the first of the two scan lines whose reach row_runs_ holds
    for (int y = 0; y < height_; ++y) {
        const Tap& tap = rows_[size_t(y)];
        if (reach_[size_t(tap.first)].empty() && reach_[size_t(tap.second)].empty()) {
            copied_line = -1;
            continue;
        }
        // Rows of one scan line take its reach as it is; rows that mix the same two
        // scan lines share one join.
        if (tap.first != tap.second && tap.first != joined_first) {
            join(reach_[size_t(tap.first)], reach_[size_t(tap.second)], row_runs_);
            joined_first = tap.first;
        }
        const std::vector<pc::Span>& runs = tap.first == tap.second ? reach_[size_t(tap.first)] : row_runs_;
        uint8_t* out = row_at(y);
        if (tap.first == tap.second && tap.first == copied_line) {
            // The same scan line over the same columns comes out the same: copy the row above.
            for (const pc::Span& run : runs) {
                std::memcpy(out + size_t(run.first) * 4, row_at(y - 1) + size_t(run.first) * 4, size_t(run.end - run.first) * 4);
            }
        } else {
            draw_columns(frame, tap, out, runs);
        }
        copied_line = tap.first == tap.second ? tap.first : -1;
        enclose(runs, layout.x, layout.y + y);
    }
    return drawn_;
}

}  // namespace sdl_host
