#include "pc/memory.h"

#include <cstring>

#include "pc/machine_readings.h"
#include "pc/machine.h"

namespace pc {

uint8_t* host_ptr(FarPtr p) { return machine().memory.data() + linear_address(p); }

std::span<const uint8_t, video_memory_size> video_memory() {
    return std::span<const uint8_t, video_memory_size>(host_ptr({0, video_segment}), video_memory_size);
}

namespace {

bool in_video_memory(const void* host, size_t n) {
    const uint8_t* video = machine().memory.data() + (uint32_t(video_segment) << 4);
    const auto* bytes = static_cast<const uint8_t*>(host);
    return bytes + n > video && bytes < video + 0x8000;
}

void charge_bytes(const void* a, const void* b, size_t n) {
    const CostProfile& cost = cost_profile();
    const bool video = in_video_memory(a, n) || (b != nullptr && in_video_memory(b, n));
    spend(n * (video ? cost.video_byte : cost.memory_byte));
}

}  // namespace

uint8_t peek_byte(FarPtr p) {
    const uint8_t* at = host_ptr(p);
    charge_bytes(at, nullptr, 1);
    return *at;
}

void poke_byte(FarPtr p, uint8_t value) {
    uint8_t* at = host_ptr(p);
    charge_bytes(at, nullptr, 1);
    *at = value;
}

uint16_t peek_word(FarPtr p) {
    const uint8_t* at = host_ptr(p);
    charge_bytes(at, nullptr, 2);
    return uint16_t(at[0] | at[1] << 8);
}

void poke_word(FarPtr p, uint16_t value) {
    uint8_t* at = host_ptr(p);
    charge_bytes(at, nullptr, 2);
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void move_memory(void* destination, const void* source, size_t n) {
    charge_bytes(destination, source, n);
    std::memmove(destination, source, n);
}

void fill_memory(void* destination, uint8_t value, size_t n) {
    charge_bytes(destination, nullptr, n);
    std::memset(destination, value, n);
}

}  // namespace pc
