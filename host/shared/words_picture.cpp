#include "host/shared/words_picture.h"

#include <algorithm>

#include "pc/host_contract.h"

namespace host_shared {

namespace {

constexpr int border = 3;
constexpr uint32_t ink = 0xFFFFFF;
constexpr uint32_t paper = 0x000000;
// The picker's rows have a blank line between them, and its choices a space.
constexpr int line_height = 10;

WordsPicture blank_picture(int columns, int lines) {
    WordsPicture picture{columns * 8 + 2 * border, lines * line_height - 2 + 2 * border, {}};
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), paper);
    return picture;
}

// Draws the words with their first character at this column and line, in these colours.
void draw_words(WordsPicture& picture, int column, int line, std::string_view words, uint32_t fore, uint32_t back) {
    const int top = border + line * line_height;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::array<uint8_t, 8> shape = pc::character_shape(words[i]);
        const int left = border + (column + int(i)) * 8;
        for (int row = 0; row < 8; ++row) {
            for (int x = 0; x < 8; ++x) {
                const bool lit = (shape[size_t(row)] & (0x80 >> x)) != 0;
                picture.pixels[size_t(top + row) * size_t(picture.width) + size_t(left + x)] = lit ? fore : back;
            }
        }
    }
}

int row_columns(const std::vector<std::string_view>& row) {
    int columns = 0;
    for (std::string_view choice : row) columns += int(choice.size()) + 2;
    return columns;
}

}  // namespace

WordsPicture words_picture(std::string_view words) {
    if (words.empty()) return {};
    WordsPicture picture{int(words.size()) * 8 + 2 * border, 8 + 2 * border, {}};
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), paper);
    draw_words(picture, 0, 0, words, ink, paper);
    return picture;
}

WordsPicture picker_picture(const PadPicker& picker) {
    int columns = int(picker.help.size());
    for (const auto& row : picker.rows) columns = std::max(columns, row_columns(row));
    WordsPicture picture = blank_picture(columns, int(picker.rows.size()) + 1);
    for (size_t r = 0; r < picker.rows.size(); ++r) {
        const auto& row = picker.rows[r];
        int column = (columns - row_columns(row)) / 2;
        for (size_t c = 0; c < row.size(); ++c) {
            const bool chosen = int(r) == picker.row && int(c) == picker.column;
            const uint32_t fore = chosen ? paper : ink, back = chosen ? ink : paper;
            draw_words(picture, column, int(r), " ", fore, back);
            draw_words(picture, column + 1, int(r), row[c], fore, back);
            draw_words(picture, column + 1 + int(row[c].size()), int(r), " ", fore, back);
            column += int(row[c].size()) + 2;
        }
    }
    draw_words(picture, (columns - int(picker.help.size())) / 2, int(picker.rows.size()), picker.help, ink, paper);
    return picture;
}

}  // namespace host_shared
