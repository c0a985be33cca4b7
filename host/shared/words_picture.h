#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/shared/pad_player.h"

// The host's words ("Paused", "volume 6 of 10") as a small picture to lay over a corner
// of the machine's: the CGA's own letters, white on black, a pixel a font
// pixel, with a border. Never drawn into the machine's screen.
namespace host_shared {

struct WordsPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row; empty for no words
};

WordsPicture words_picture(std::string_view words);
// The gamepad's picker in the same letters: its rows of choices centred, the chosen one
// black on white, and under them what the buttons do.
WordsPicture picker_picture(const PadPicker& picker);

}  // namespace host_shared
