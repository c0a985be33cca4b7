#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/shared/pad_player.h"

// The host's words ("Paused", "volume 6 of 10", where the data file was looked for) as a
// small picture to lay over a corner of the machine's: the CGA's own letters, white on
// black, a pixel a font pixel, with a border. Never drawn into the machine's screen.
namespace host_shared {

struct WordsPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row; empty for no words
};

// One line of letters for each line of the words, a line wider than `columns` broken at
// its last space that fits, or where it has none, at that width.
WordsPicture words_picture(std::string_view words, std::size_t columns = std::string_view::npos);
// The gamepad's picker in the same letters: its rows of choices centred, the chosen one
// black on white, and under them what the buttons do.
WordsPicture picker_picture(const PadPicker& picker);

}  // namespace host_shared
