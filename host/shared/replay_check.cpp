/*
 * Turns a replay into text that can be compared between hosts. At a sync, frame adds a digest line
 * for each picture time reached, ports folds the writes into one running digest, and report joins
 * the two. Both leave out whatever comes after the journal's end.
 */
#include "host/shared/replay_check.h"

#include <cstdio>

namespace host_shared {

namespace {

// FNV-1a over the bytes of a number, low byte first.
uint64_t mix(uint64_t digest, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) digest = (digest ^ ((value >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    return digest;
}

std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

void ReplayCheck::frame(pc::Nanoseconds now) {
    if (now < next_frame_ || next_frame_ > until_) return;
    const pc::Frame shown = pc::render_display();
    uint64_t digest = mix(mix(0xCBF29CE484222325ull, uint64_t(shown.width), 2), uint64_t(shown.height), 2);
    // Only a pixel's low three bytes count; its top byte is ignored.
    for (const uint32_t pixel : shown.pixels) digest = mix(digest, pixel, 3);
    // A late sync gives the times it passed one picture's digest: a first call at 120 ms writes
    // lines for 50 and 100.
    while (next_frame_ <= now && next_frame_ <= until_) {
        frames_ += "frame " + std::to_string(next_frame_) + " " + hex(digest) + "\n";
        next_frame_ += frame_interval;
    }
}

void ReplayCheck::ports(std::span<const pc::PortWrite> writes) {
    for (const pc::PortWrite& write : writes) {
        if (write.time > until_) return;
        ports_digest_ = mix(mix(mix(ports_digest_, write.time, 8), write.port, 2), write.value, 1);
        ++port_count_;
    }
}

std::string ReplayCheck::report() const { return frames_ + "ports " + std::to_string(port_count_) + " " + hex(ports_digest_) + "\n"; }

}  // namespace host_shared
