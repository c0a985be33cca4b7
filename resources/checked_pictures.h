#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/program_build.h"

// Loading a picture with a check of it against its role: its header against its block,
// and its size against the buffers it passes through and the places it is drawn.
// Deliberate change: the programs trusted their data file; a picture that does not fit would be
// copied past a buffer, the screen or its own record, so it ends the program cleanly
// instead, with a message naming the file and the resource.
namespace PROGRAM_NAMESPACE {

struct PictureRole {
    const char* name;
    int16_t min_width;
    int16_t max_width;
    int16_t min_height;
    int16_t max_height;
    uint16_t min_bytes;
    uint16_t max_bytes;
    // What is wrong with a picture outside these limits.
    const char* fault;
};

// A picture that covers the whole screen.
constexpr PictureRole full_screen_role(const char* name) {
    return {name, 80, 80, 200, 200, 16000, 16000, "is not 80 x 200"};
}

// A picture of any size that the plain put draws on the screen at every place from
// (0, 0) to (last_x, last_y).
constexpr PictureRole role_put_up_to(const char* name, int16_t last_x, int16_t last_y) {
    return {name, 1, int16_t(80 - last_x), 1, int16_t(200 - last_y), 1, 0xFFFF, "would be drawn off the screen"};
}

pc::FarPtr load_picture(int16_t number, const PictureRole& role);

}  // namespace PROGRAM_NAMESPACE
