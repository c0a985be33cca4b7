#pragma once
#include <cstdint>

namespace pc {

// A real-mode far pointer, laid out as the CPU keeps it in memory: offset, then segment.
struct FarPtr {
    uint16_t offset = 0;
    uint16_t segment = 0;

    friend bool operator==(const FarPtr&, const FarPtr&) = default;
};

constexpr FarPtr null_far_ptr{};

constexpr uint32_t linear_address(FarPtr p) {
    return (uint32_t(p.segment) << 4) + p.offset;
}

// The far pointer that lies n bytes further on, in the same segment.
constexpr FarPtr far_add(FarPtr p, uint16_t n) {
    return FarPtr{uint16_t(p.offset + n), p.segment};
}

}  // namespace pc
