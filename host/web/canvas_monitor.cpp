/*
 * Puts the machine's frames on the page's canvas. A change goes through the colour conversion
 * first, then draw() lays the picker over the result if there is one and hands the pixels to the
 * page with the rectangle that changed. New colours, a new picker or a change that touches the
 * whole picture redraw all of it.
 */
#include "host/web/canvas_monitor.h"

#include <algorithm>

#include "host/shared/picture_layout.h"
#include "host/web/page_bridge.h"

namespace web_host {

CanvasMonitor::CanvasMonitor(const pc::Frame& frame) : coloured_(frame) { redraw(); }

void CanvasMonitor::show(const host_shared::FrameChange& change) {
    using Extent = host_shared::FrameChange::Extent;
    if (change.extent == Extent::none) return;
    // Deliberate change: the picture shown before the screen went blank is kept for the
    // end screen, since the programs clear the screen as they end.
    const bool blank = pc::display_blank();
    // Copied on the turn to blank only, and before update() below takes in the new frame.
    if (blank && !blank_) before_blank_ = coloured_.picture();
    blank_ = blank;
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

// The whole picture is drawn again, so the frame covers the place where an earlier picker stood.
void CanvasMonitor::set_picker(host_shared::WordsPicture picker) {
    picker_ = std::move(picker);
    redraw();
}

// The reference is to the monitor's own storage, whose content later calls of show() can change.
const pc::Frame& CanvasMonitor::last_picture() const {
    return blank_ && !before_blank_.pixels.empty() ? before_blank_ : coloured_.picture();
}

namespace {

// Pixels of a picture this wide and tall into the canvas, laid out for its size now.
void draw_pixels(const uint32_t* pixels, int picture_width, int picture_height, int changed_x, int changed_y,
                 int changed_width, int changed_height) {
    int width = 0, height = 0;
    canvas_size(&width, &height);
    const host_shared::PictureLayout layout = host_shared::picture_layout(width, height, picture_width, picture_height);
    canvas_draw(pixels, picture_width, picture_height, layout.x, layout.y, layout.width, layout.height,
                layout.scale_x, layout.scale_y, changed_x, changed_y, changed_width, changed_height);
}

}  // namespace

void draw_picture(const pc::Frame& picture) {
    draw_pixels(picture.pixels.data(), picture.width, picture.height, 0, 0, picture.width, picture.height);
}

void CanvasMonitor::draw(int changed_x, int changed_y, int changed_width, int changed_height) {
    const pc::Frame& shown = coloured_.picture();
    const uint32_t* pixels = shown.pixels.data();
    if (!picker_.pixels.empty()) {
        // A font pixel is a frame pixel tall and as wide as a 320-pixel mode's.
        const int across = std::max(1, shown.width / 320);
        // For a 640 by 200 frame and a picker of 100 by 8, `across` is 2, `left` 220 and `top`
        // 188, which leaves 4 lines free below.
        const int left = (shown.width - picker_.width * across) / 2, top = shown.height - picker_.height - 4;
        // The picker goes into a copy, so its pixels never reach the picture that last_picture()
        // returns.
        composed_ = shown.pixels;
        for (int y = 0; y < picker_.height; ++y) {
            for (int x = 0; x < picker_.width * across; ++x) {
                // A picker larger than the frame is cut off at the top and sides; the bottom needs
                // no test, as the picker ends 4 lines above it.
                if (top + y < 0 || left + x < 0 || left + x >= shown.width) continue;
                composed_[size_t(top + y) * size_t(shown.width) + size_t(left + x)] =
                    picker_.pixels[size_t(y) * size_t(picker_.width) + size_t(x / across)];
            }
        }
        pixels = composed_.data();
        // With a picker up, the full frame counts as changed, whatever rectangle was passed in.
        changed_x = 0, changed_y = 0, changed_width = shown.width, changed_height = shown.height;
    }
    draw_pixels(pixels, shown.width, shown.height, changed_x, changed_y, changed_width, changed_height);
}

}  // namespace web_host
