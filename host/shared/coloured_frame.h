#pragma once
#include "host/shared/colour_sets.h"
#include "pc/host_contract.h"

// The picture a monitor shows, kept up to date from the machine's display in a colour
// set: the frame in the CGA's colours as the machine gives it, and beside it the same
// picture in the set's, which the monitor draws. A change of set needs nothing of the
// machine, so a host may make it whenever its player asks.
namespace host_shared {

class ColouredFrame {
public:
    // Starts as the monitor's first picture, black, at this size.
    ColouredFrame(int width, int height);
    // Brings the picture up to what the display's last change found. Returns true where
    // all of it is new (as the display says, or at a new size), and the monitor is to
    // draw it whole; otherwise the display's changes are what changed.
    bool update(const pc::DisplayWatch& display);
    // The whole picture in this set from now on, for the monitor to draw again.
    void set_colours(ColourSet set);
    ColourSet colours() const { return set_; }
    const pc::Frame& picture() const { return shown_; }

private:
    void recolour(int line, pc::Span columns);
    void recolour_all();

    pc::Frame cga_, shown_;
    ColourSet set_ = ColourSet::cga;
};

}  // namespace host_shared
