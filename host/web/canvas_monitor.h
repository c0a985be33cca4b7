#pragma once
#include "pc/host_contract.h"

// The CGA monitor in the page: the machine's frames in the canvas at 4:3 with sharp
// pixels, laid out as in the window.
namespace web_host {

class CanvasMonitor {
public:
    CanvasMonitor();
    void show(const pc::Frame& frame);
    // Draws the last frame again, after the canvas changed size.
    void redraw();

private:
    pc::Frame shown_;
};

}  // namespace web_host
