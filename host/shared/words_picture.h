#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/shared/pad_player.h"

// The host's words ("Paused", "volume 6 of 10", where the data file was looked for, the
// settings screen) as a small picture to lay over the machine's: the CGA's own letters,
// white on black, a pixel a font pixel, with a border. Never drawn into the machine's screen.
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
// A settings screen in the same letters: its title, a row for each item with its name and
// its choice in two columns (the chosen row black on white, its choice between < and >),
// and its help lines under them; the items and help of a few words fit across the
// narrowest picture the letters go over.
WordsPicture settings_picture(std::string_view title, std::span<const std::pair<std::string_view, std::string_view>> rows,
                              std::size_t chosen, std::span<const std::string_view> help);

}  // namespace host_shared
