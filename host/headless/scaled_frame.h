#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/host_contract.h"

namespace headless {

// A picture of `width` x `height` pixels, `stride` elements from one row to the next,
// made from a smaller one by nearest neighbour: column x shows source column
// x * source_width / width, and row y source row y * source_height / height. Whole
// factors make every source pixel an equal block. Other factors repeat a fixed pattern:
// 200 scan lines to 960 rows give each five lines 5, 5, 5, 5 and 4 rows, so that every
// line stays one sharp band of a single colour.
template <typename Pixel>
void scale_pixels(const Pixel* source, int source_width, int source_height, Pixel* target, int width, int height,
                  ptrdiff_t stride) {
    std::vector<int> source_column(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) source_column[size_t(x)] = int(int64_t(x) * source_width / width);
    int last_line = -1;
    for (int y = 0; y < height; ++y) {
        Pixel* row = target + y * stride;
        const int line = int(int64_t(y) * source_height / height);
        // A row of the same source row as the row above is a copy of it.
        if (line == last_line) {
            std::copy(row - stride, row - stride + width, row);
            continue;
        }
        last_line = line;
        const Pixel* from = source + ptrdiff_t(line) * source_width;
        for (int x = 0; x < width; ++x) row[x] = from[source_column[size_t(x)]];
    }
}

// The frame enlarged so, as 0xRRGGBB pixels row by row.
void scale_frame(const pc::Frame& frame, int width, int height, std::vector<uint32_t>& picture);

}  // namespace headless
