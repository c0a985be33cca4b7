#include "host/web/canvas_monitor.h"

#include <algorithm>

#include "host/shared/picture_layout.h"
#include "host/web/page_bridge.h"

namespace web_host {

CanvasMonitor::CanvasMonitor(const pc::Frame& frame) : coloured_(frame) { redraw(); }

void CanvasMonitor::show(const host_shared::FrameChange& change) {
    using Extent = host_shared::FrameChange::Extent;
    if (change.extent == Extent::none) return;
    if (coloured_.update(change.extent == Extent::whole, change.lines)) {
        redraw();
        return;
    }
    const pc::Frame& shown = coloured_.picture();
    int top = shown.height, bottom = 0, left = shown.width, right = 0;
    for (const pc::LineSpan& run : change.lines) {
        top = std::min(top, run.line);
        bottom = std::max(bottom, run.line + 1);
        left = std::min(left, run.columns.first);
        right = std::max(right, run.columns.end);
    }
    if (bottom > top && right > left) draw(left, top, right - left, bottom - top);
}

void CanvasMonitor::set_colours(host_shared::ColourSet set) {
    coloured_.set_colours(set);
    redraw();
}

void CanvasMonitor::redraw() { draw(0, 0, coloured_.picture().width, coloured_.picture().height); }

void CanvasMonitor::draw(int changed_x, int changed_y, int changed_width, int changed_height) {
    const pc::Frame& shown = coloured_.picture();
    int width = 0, height = 0;
    canvas_size(&width, &height);
    const host_shared::PictureLayout layout = host_shared::picture_layout(width, height, shown.width, shown.height);
    canvas_draw(shown.pixels.data(), shown.width, shown.height, layout.x, layout.y, layout.width, layout.height,
                layout.scale_x, layout.scale_y, changed_x, changed_y, changed_width, changed_height);
}

}  // namespace web_host
