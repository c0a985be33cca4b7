/*
 * Keeps a second copy of the machine's frame in step with it, passing pixels through
 * colour_in_set, and redoes only the changed runs while the size stays the same.
 */
#include "host/shared/coloured_frame.h"

#include <algorithm>

namespace host_shared {

ColouredFrame::ColouredFrame(const pc::Frame& cga) : cga_(cga), shown_(cga) {}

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
    // A run may overhang either side; one wholly outside leaves first at or beyond end, so nothing
    // is written.
    const int first = std::max(columns.first, 0), end = std::min(columns.end, cga_.width);
    if (line < 0 || line >= cga_.height) return;
    const size_t row = size_t(line) * size_t(cga_.width);
    for (int x = first; x < end; ++x) shown_.pixels[row + size_t(x)] = colour_in_set(set_, cga_.pixels[row + size_t(x)]);
}

bool ColouredFrame::update(bool whole, std::span<const pc::LineSpan> runs) {
    // Sizes are compared before the runs are used, because recolour indexes both frames by cga_'s
    // width and needs shown_ to match.
    whole = whole || cga_.width != shown_.width || cga_.height != shown_.height;
    if (whole) {
        recolour_all();
    } else {
        for (const pc::LineSpan& run : runs) recolour(run.line, run.columns);
    }
    return whole;
}

}  // namespace host_shared
