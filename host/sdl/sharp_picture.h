#pragma once
#include <SDL_rect.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/shared/picture_layout.h"
#include "pc/host_contract.h"

// The monitor's picture at its size in the window, drawn on the CPU exactly as SDL's
// software renderer draws it (each CGA pixel enlarged by whole numbers, the remainder
// smoothed bilinearly with SDL's fixed-point rounding), straight into the window's
// memory. Only the picture pixels that changed frame pixels reach are drawn again: in
// flight the play field and the score.
namespace sdl_host {

class SharpPicture {
public:
    // Draws what the changed spans of frame pixels reach into `target`, the picture's top
    // left pixel, with `pitch` bytes from one row to the next, pixels as 0xRRGGBB. A new
    // layout or frame size draws everything. Returns the rectangles around what was
    // drawn, top to bottom, in window pixels (the layout's place added), as the window
    // takes them.
    const std::vector<SDL_Rect>& draw(const pc::Frame& frame, const host_shared::PictureLayout& layout, const std::vector<pc::LineSpan>& changed,
                                         uint32_t* target, ptrdiff_t pitch);

private:
    // Where a picture row or column takes its two neighbours from, in frame pixels, and
    // the weight of the second one in 128ths.
    struct Tap {
        int first, second, weight;
    };
    static std::vector<Tap> taps(int frame_size, int scale, int picture_size);
    bool reshape(const pc::Frame& frame, const host_shared::PictureLayout& layout);
    // Draws the picture columns of the runs in a row, pixels of four bytes.
    void draw_columns(const pc::Frame& frame, const Tap& tap, uint8_t* out, const std::vector<pc::Span>& runs);
    // A scan line mixed across over the columns that rows of it and of its neighbours
    // draw, each byte of a pixel weighed in 16 bits and not yet divided: kept for the two
    // scan lines in use while a frame is drawn. Keeps the sums at `keep`.
    struct Sums {
        int line = -1;
        std::vector<uint16_t> lanes;  // four a picture column
    };
    const uint16_t* sums(const pc::Frame& frame, int line, const uint16_t* keep);

    int width_ = 0, height_ = 0;
    int frame_width_ = 0, frame_height_ = 0, scale_x_ = 0, scale_y_ = 0;
    std::vector<Tap> columns_, rows_;
    // The picture columns that frame pixels from x on reach begin at reach_from_[x]; those
    // that frame pixels before x reach end at reach_before_[x].
    std::vector<int> reach_from_, reach_before_;
    // By scan line, in order: the picture columns its changes reach, and those that rows
    // of it or of a neighbour draw.
    std::vector<std::vector<pc::Span>> reach_, needed_;
    std::vector<pc::Span> row_runs_;
    std::array<Sums, 2> sums_;
    std::vector<uint16_t> first_weights_, second_weights_;  // four a picture column
    std::vector<uint16_t> wide_;                            // a scan line's bytes, each in 16 bits
    // A rectangle sent costs the window about as much as this many pixels more; runs of
    // a row this many pixels apart or closer are sent together.
    static constexpr int64_t rectangle_cost = 2048;
    static constexpr int row_gap = 32;
    // Adds a row's runs of picture columns to the rectangles drawn, `left` and `top` the
    // row's first pixel in the window.
    void enclose(const std::vector<pc::Span>& runs, int left, int top);
    std::vector<SDL_Rect> drawn_;
    std::vector<int64_t> used_;  // of each rectangle drawn, the pixels drawn in it
    // Of drawn_, those that end on the row above, and those continued on this row.
    std::vector<size_t> open_, continuing_;
};

}  // namespace sdl_host
