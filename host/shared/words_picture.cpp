#include "host/shared/words_picture.h"

#include "pc/host_contract.h"

namespace host_shared {

namespace {

constexpr int border = 3;
constexpr uint32_t ink = 0xFFFFFF;
constexpr uint32_t paper = 0x000000;

}  // namespace

WordsPicture words_picture(std::string_view words) {
    if (words.empty()) return {};
    WordsPicture picture{int(words.size()) * 8 + 2 * border, 8 + 2 * border, {}};
    picture.pixels.assign(size_t(picture.width) * size_t(picture.height), paper);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::array<uint8_t, 8> shape = pc::character_shape(words[i]);
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if ((shape[size_t(row)] & (0x80 >> column)) == 0) continue;
                picture.pixels[size_t(border + row) * size_t(picture.width) + size_t(border) + i * 8 + size_t(column)] = ink;
            }
        }
    }
    return picture;
}

}  // namespace host_shared
