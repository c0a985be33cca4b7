#pragma once
#include <span>

#include "host/shared/colour_sets.h"
#include "pc/host_contract.h"

// The picture a monitor shows in a colour set: the machine's frame in the CGA's colours,
// which its owner (the real-time loop) keeps up to date, and beside it the same picture in
// the set's colours, which the monitor draws. A change of set needs nothing of the
// machine, so a host may make it whenever its player asks.
namespace host_shared {

class ColouredFrame {
public:
    // Follows `cga`, which must outlive it.
    explicit ColouredFrame(const pc::Frame& cga);
    // Brings the picture up to `cga` after it changed: everything, or the runs given.
    // Returns true where all of it is new (as asked, or at a new size), and the monitor is
    // to draw it whole; otherwise the runs are what changed.
    bool update(bool whole, std::span<const pc::LineSpan> runs);
    // The whole picture in this set from now on, for the monitor to draw again.
    void set_colours(ColourSet set);
    ColourSet colours() const { return set_; }
    const pc::Frame& picture() const { return shown_; }

private:
    void recolour(int line, pc::Span columns);
    void recolour_all();

    const pc::Frame& cga_;
    pc::Frame shown_;
    ColourSet set_ = ColourSet::cga;
};

}  // namespace host_shared
