#include "host/shared/words_picture.h"

#include <algorithm>
#include <string>

#include "pc/host_contract.h"

namespace host_shared {

namespace {

constexpr int border = 3;
constexpr uint32_t ink = 0xFFFFFF;
constexpr uint32_t paper = 0x000000;
// The host's words stand line under line; the picker's rows have a blank line between
// them, and its choices a space.
constexpr int words_line_height = 8;
constexpr int picker_line_height = 10;

WordsPicture blank_picture(int columns, int lines, int line_height) {
    WordsPicture picture{columns * 8 + 2 * border, lines * line_height - (line_height - 8) + 2 * border, {}};
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), paper);
    return picture;
}

// Draws the words with their first character at this column, their top this many pixels
// under the border, in these colours.
void draw_words(WordsPicture& picture, int column, int top, std::string_view words, uint32_t fore, uint32_t back) {
    top += border;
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
    WordsPicture picture = blank_picture(int(widest), int(lines.size()), words_line_height);
    for (size_t line = 0; line < lines.size(); ++line) draw_words(picture, 0, int(line) * words_line_height, lines[line], ink, paper);
    return picture;
}

WordsPicture picker_picture(const PadPicker& picker) {
    int columns = int(picker.help.size());
    for (const auto& row : picker.rows) columns = std::max(columns, row_columns(row));
    WordsPicture picture = blank_picture(columns, int(picker.rows.size()) + 1, picker_line_height);
    for (size_t r = 0; r < picker.rows.size(); ++r) {
        const auto& row = picker.rows[r];
        const int top = int(r) * picker_line_height;
        int column = (columns - row_columns(row)) / 2;
        for (size_t c = 0; c < row.size(); ++c) {
            const bool chosen = int(r) == picker.row && int(c) == picker.column;
            const uint32_t fore = chosen ? paper : ink, back = chosen ? ink : paper;
            draw_words(picture, column, top, " ", fore, back);
            draw_words(picture, column + 1, top, row[c], fore, back);
            draw_words(picture, column + 1 + int(row[c].size()), top, " ", fore, back);
            column += int(row[c].size()) + 2;
        }
    }
    draw_words(picture, (columns - int(picker.help.size())) / 2, int(picker.rows.size()) * picker_line_height, picker.help, ink,
               paper);
    return picture;
}

WordsPicture settings_picture(std::string_view title, std::span<const std::pair<std::string_view, std::string_view>> rows,
                              std::size_t chosen, std::span<const std::string_view> help) {
    std::size_t names = 0, choices = 0;
    for (const auto& [name, choice] : rows) {
        names = std::max(names, name.size());
        choices = std::max(choices, choice.size());
    }
    // " name  <choice> "
    std::size_t columns = std::max(title.size(), names + choices + 6);
    for (const std::string_view line : help) columns = std::max(columns, line.size() + 2);
    const int lines = int(rows.size() + help.size()) + 3;
    WordsPicture picture = blank_picture(int(columns), lines, picker_line_height);
    draw_words(picture, int(columns - title.size()) / 2, 0, title, ink, paper);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const bool is_chosen = r == chosen;
        const auto& [name, choice] = rows[r];
        std::string row(columns, ' ');
        row.replace(1, name.size(), name);
        const std::size_t at = names + 2;
        row.replace(at + 1, choice.size(), choice);
        if (is_chosen) {
            row[at] = '<';
            row[at + 1 + choice.size()] = '>';
        }
        draw_words(picture, 0, int(r + 2) * picker_line_height, row, is_chosen ? paper : ink, is_chosen ? ink : paper);
    }
    for (std::size_t h = 0; h < help.size(); ++h) {
        draw_words(picture, int(columns - help[h].size()) / 2, int(rows.size() + 3 + h) * picker_line_height, help[h], ink, paper);
    }
    return picture;
}

}  // namespace host_shared
