#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "pc/host_contract.h"

// What a replay showed and sounded, to be held against the same journal replayed in
// another host: a digest of the picture the CGA shows at every 50 ms of virtual time, and
// one of every port write. A host that keeps one asks for a sync at each frame's time.
namespace host_shared {

class ReplayCheck {
public:
    static constexpr pc::Nanoseconds frame_interval = 50'000'000;

    // Checks the run up to a journal's end: what a host shows and sounds after it, before
    // it stops the machine, is not the journal's.
    explicit ReplayCheck(pc::Nanoseconds until) : until_(until) {}

    pc::Nanoseconds next_frame() const { return next_frame_; }
    // Whether every frame up to the journal's end has been checked.
    bool done() const { return next_frame_ > until_; }
    // At a sync: the digest of each frame whose time has come.
    void frame(pc::Nanoseconds now);
    // The port writes as the host takes them, in order.
    void ports(std::span<const pc::PortWrite> writes);
    // One line a frame, "frame TIME DIGEST", then "ports COUNT DIGEST".
    std::string report() const;

private:
    pc::Nanoseconds until_;
    pc::Nanoseconds next_frame_ = frame_interval;
    std::string frames_;
    uint64_t ports_digest_ = 0xCBF29CE484222325ull;
    uint64_t port_count_ = 0;
};

}  // namespace host_shared
