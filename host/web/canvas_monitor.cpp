#include "host/web/canvas_monitor.h"

#include "host/shared/picture_layout.h"
#include "host/web/page_bridge.h"

namespace web_host {

CanvasMonitor::CanvasMonitor() {
    shown_.width = 320;
    shown_.height = 200;
    shown_.pixels.assign(size_t(shown_.width * shown_.height), 0);
    redraw();
}

void CanvasMonitor::show(const pc::Frame& frame) {
    shown_ = frame;
    redraw();
}

void CanvasMonitor::redraw() {
    int width = 0, height = 0;
    canvas_size(&width, &height);
    const host_shared::PictureLayout layout = host_shared::picture_layout(width, height, shown_.width, shown_.height);
    canvas_draw(shown_.pixels.data(), shown_.width, shown_.height, layout.x, layout.y, layout.width, layout.height,
                layout.scale_x, layout.scale_y);
}

}  // namespace web_host
