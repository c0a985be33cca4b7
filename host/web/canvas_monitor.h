#pragma once
#include <vector>

#include "host/shared/coloured_frame.h"
#include "host/shared/real_time_host.h"
#include "host/shared/words_picture.h"
#include "pc/host_contract.h"

// The CGA monitor in the page: the machine's frames in the canvas at 4:3 with sharp
// pixels, laid out as in the window.
namespace web_host {

class CanvasMonitor {
public:
    // Shows `frame`, which the real-time loop keeps.
    explicit CanvasMonitor(const pc::Frame& frame);
    // Shows what changed: only the rectangle around the changed runs is drawn anew,
    // which in flight is about half the picture.
    void show(const host_shared::FrameChange& change);
    // Draws the frame again, after the canvas changed size.
    void redraw();
    // Shows the picture in a colour set from now on (the CGA's own at first).
    void set_colours(host_shared::ColourSet set);
    // The gamepad's picker centred over the bottom of the picture, a font pixel a scan
    // line tall, or none for an empty picture.
    void set_picker(host_shared::WordsPicture picker);
    // The picture for the end screen: the one shown last before the screen went blank,
    // since the programs clear it as they end, or the one shown now where it is not blank.
    const pc::Frame& last_picture() const;

private:
    void draw(int changed_x, int changed_y, int changed_width, int changed_height);

    host_shared::ColouredFrame coloured_;
    host_shared::WordsPicture picker_;
    std::vector<uint32_t> composed_;  // the frame with the picker over it
    pc::Frame before_blank_;          // the picture shown last before the screen went blank
    bool blank_ = false;              // the screen was blank at the last change shown
};

// Draws a whole picture of 0xRRGGBB pixels into the canvas as the monitor lays it out at
// the canvas's size now: the end screen's picture again after the canvas changed size.
void draw_picture(const pc::Frame& picture);

}  // namespace web_host
