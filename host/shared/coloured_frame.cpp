#include "host/shared/coloured_frame.h"

#include <algorithm>

namespace host_shared {

ColouredFrame::ColouredFrame(int width, int height)
    : cga_{width, height, std::vector<uint32_t>(size_t(width) * size_t(height), 0)}, shown_(cga_) {}

void ColouredFrame::set_colours(ColourSet set) {
    set_ = set;
    recolour_all();
}

void ColouredFrame::recolour_all() {
    shown_.width = cga_.width;
    shown_.height = cga_.height;
    shown_.pixels.resize(cga_.pixels.size());
    for (int line = 0; line < cga_.height; ++line) recolour(line, {0, cga_.width});
}

void ColouredFrame::recolour(int line, pc::Span columns) {
    const int first = std::max(columns.first, 0), end = std::min(columns.end, cga_.width);
    if (line < 0 || line >= cga_.height) return;
    const size_t row = size_t(line) * size_t(cga_.width);
    for (int x = first; x < end; ++x) shown_.pixels[row + size_t(x)] = colour_in_set(set_, cga_.pixels[row + size_t(x)]);
}

bool ColouredFrame::update(const pc::DisplayWatch& display) {
    const int width = cga_.width, height = cga_.height;
    display.update(cga_);
    const bool whole = display.whole() || cga_.width != width || cga_.height != height;
    if (whole) {
        recolour_all();
    } else {
        for (const pc::LineSpan& change : display.changes()) recolour(change.line, change.columns);
    }
    return whole;
}

}  // namespace host_shared
