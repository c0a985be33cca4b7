#include "host/web/canvas_monitor.h"

#include <algorithm>

#include "host/shared/picture_layout.h"
#include "host/web/page_bridge.h"

namespace web_host {

CanvasMonitor::CanvasMonitor(const pc::Frame& frame) : shown_(frame) { redraw(); }

void CanvasMonitor::show(const host_shared::FrameChange& change) {
    using Extent = host_shared::FrameChange::Extent;
    if (change.extent == Extent::none) return;
    if (change.extent == Extent::whole) {
        redraw();
        return;
    }
    int top = shown_.height, bottom = 0, left = shown_.width, right = 0;
    for (const pc::LineSpan& run : change.lines) {
        top = std::min(top, run.line);
        bottom = std::max(bottom, run.line + 1);
        left = std::min(left, run.columns.first);
        right = std::max(right, run.columns.end);
    }
    if (bottom > top && right > left) draw(left, top, right - left, bottom - top);
}

void CanvasMonitor::redraw() { draw(0, 0, shown_.width, shown_.height); }

void CanvasMonitor::draw(int changed_x, int changed_y, int changed_width, int changed_height) {
    int width = 0, height = 0;
    canvas_size(&width, &height);
    const host_shared::PictureLayout layout = host_shared::picture_layout(width, height, shown_.width, shown_.height);
    canvas_draw(shown_.pixels.data(), shown_.width, shown_.height, layout.x, layout.y, layout.width, layout.height,
                layout.scale_x, layout.scale_y, changed_x, changed_y, changed_width, changed_height);
}

}  // namespace web_host
