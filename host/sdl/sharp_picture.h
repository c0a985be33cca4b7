#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/sdl/picture_layout.h"
#include "pc/host_contract.h"

// The monitor's picture at its size in the window, drawn on the CPU exactly as SDL's
// software renderer draws it (each CGA pixel enlarged by whole numbers, the remainder
// smoothed bilinearly with SDL's fixed-point rounding), so that a present needs only a
// plain copy. Only the rows whose scan lines changed are drawn again: in flight that is
// the play field and the score.
namespace sdl_host {

struct RowSpan {
    int first = 0, end = 0;  // picture rows [first, end); empty when nothing changed
};

class SharpPicture {
public:
    // Takes the next frame and returns the picture rows that it changed.
    RowSpan update(const pc::Frame& frame, const PictureLayout& layout);
    int width() const { return width_; }
    int height() const { return height_; }
    const uint32_t* row(int y) const { return pixels_.data() + size_t(y) * size_t(width_); }

private:
    // Where a picture row or column takes its two neighbours from, in frame pixels, and
    // the weight of the second one in 128ths.
    struct Tap {
        int first, second, weight;
    };
    static std::vector<Tap> taps(int frame_size, int scale, int picture_size);
    void draw_row(const pc::Frame& frame, int y);

    int width_ = 0, height_ = 0;
    int frame_width_ = 0, frame_height_ = 0, scale_x_ = 0, scale_y_ = 0;
    std::vector<Tap> columns_, rows_;
    pc::Frame drawn_;  // the frame the picture shows
    std::vector<uint32_t> pixels_;
    // A row mixed up and down, before it is mixed across: the sums of its bytes 0 and 2 and
    // of its bytes 1 and 3, and the pixels they make.
    std::vector<uint64_t> even_, odd_;
    std::vector<uint32_t> whole_;
};

}  // namespace sdl_host
