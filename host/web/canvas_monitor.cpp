/*
 * Keeps a copy of the machine's frame and paints it into the page's canvas, whole or just the
 * rectangle that changed. Each draw asks for the canvas's size and works out the layout anew, so a
 * resize needs no more than a redraw.
 */
#include "host/web/canvas_monitor.h"

#include <algorithm>

#include "host/shared/picture_layout.h"
#include "host/web/page_bridge.h"

namespace web_host {

CanvasMonitor::CanvasMonitor() {
    shown_.width = 320;
    shown_.height = 200;
    shown_.pixels.assign(size_t(shown_.width * shown_.height), 0);
    redraw();
}

void CanvasMonitor::show(const pc::DisplayWatch& display) {
    // Noted before update, which may change it: a new width moves every pixel, so the whole
    // picture is drawn.
    const int width = shown_.width;
    display.update(shown_);
    if (display.whole() || shown_.width != width) {
        redraw();
        return;
    }
    int top = shown_.height, bottom = 0, left = shown_.width, right = 0;
    for (const pc::LineSpan& change : display.changes()) {
        top = std::min(top, change.line);
        bottom = std::max(bottom, change.line + 1);
        left = std::min(left, change.columns.first);
        right = std::max(right, change.columns.end);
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
