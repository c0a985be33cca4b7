#include <gtest/gtest.h>

#include <string>

#include "host/shared/words_picture.h"

namespace {

// Words broken to fit so many letters a line show as the same words broken by hand.
TEST(WordsPicture, LinesBreakAtNewlinesAndAtTheLastSpaceThatFits) {
    const struct {
        const char* words;
        std::size_t columns;
        const char* broken;
    } cases[] = {
        {"abc def", 3, "abc\ndef"},
        {"abc def", 6, "abc\ndef"},
        {"abc def", 7, "abc def"},
        {"ab cd ef", 5, "ab cd\nef"},
        {"abcdefgh", 3, "abc\ndef\ngh"},
        {"ab\ncd ef", 4, "ab\ncd\nef"},
        {"ab\n\ncd", 4, "ab\n\ncd"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        const host_shared::WordsPicture got = host_shared::words_picture(c.words, c.columns);
        const host_shared::WordsPicture expected = host_shared::words_picture(c.broken);
        EXPECT_EQ(got.width, expected.width);
        EXPECT_EQ(got.height, expected.height);
        EXPECT_TRUE(got.pixels == expected.pixels);
    }
}

// Eight pixels a letter and a line, inside a border of three; a last newline adds no line.
TEST(WordsPicture, AsLargeAsItsWidestLineAndItsLines) {
    const struct {
        const char* words;
        int width, height;
    } cases[] = {
        {"Paused", 6 * 8 + 6, 8 + 6},
        {"ab\nlonger\n", 6 * 8 + 6, 2 * 8 + 6},
        {"ab\n\ncd", 2 * 8 + 6, 3 * 8 + 6},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const host_shared::WordsPicture picture = host_shared::words_picture(c.words);
        EXPECT_EQ(picture.width, c.width) << c.words;
        EXPECT_EQ(picture.height, c.height) << c.words;
        EXPECT_EQ(picture.pixels.size(), std::size_t(c.width * c.height)) << c.words;
    }
}

}  // namespace
