#include "host/shared/words_picture.h"

#include <algorithm>

#include "pc/host_contract.h"

namespace host_shared {

namespace {

constexpr int border = 3;
constexpr uint32_t ink = 0xFFFFFF;
constexpr uint32_t paper = 0x000000;

std::vector<std::string_view> lines_of(std::string_view words, std::size_t columns) {
    std::vector<std::string_view> lines;
    while (!words.empty()) {
        std::string_view line = words.substr(0, words.find('\n'));
        if (line.size() > columns) {
            const std::size_t space = line.rfind(' ', columns);
            line = line.substr(0, space == std::string_view::npos || space == 0 ? columns : space);
        }
        lines.push_back(line);
        words.remove_prefix(line.size());
        // The newline or the space the line was broken at shows on neither line.
        if (!words.empty() && (words.front() == '\n' || words.front() == ' ')) words.remove_prefix(1);
    }
    return lines;
}

}  // namespace

WordsPicture words_picture(std::string_view words, std::size_t columns) {
    const std::vector<std::string_view> lines = lines_of(words, std::max<std::size_t>(columns, 1));
    if (lines.empty()) return {};
    std::size_t widest = 0;
    for (const std::string_view line : lines) widest = std::max(widest, line.size());
    WordsPicture picture{int(widest) * 8 + 2 * border, int(lines.size()) * 8 + 2 * border, {}};
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), paper);
    for (size_t row_of_text = 0; row_of_text < lines.size(); ++row_of_text) {
        for (size_t i = 0; i < lines[row_of_text].size(); ++i) {
            const std::array<uint8_t, 8> shape = pc::character_shape(lines[row_of_text][i]);
            for (size_t row = 0; row < 8; ++row) {
                for (size_t column = 0; column < 8; ++column) {
                    if ((shape[row] & (0x80 >> column)) == 0) continue;
                    picture.pixels[(size_t(border) + row_of_text * 8 + row) * size_t(picture.width) + size_t(border) + i * 8 + column] = ink;
                }
            }
        }
    }
    return picture;
}

}  // namespace host_shared
