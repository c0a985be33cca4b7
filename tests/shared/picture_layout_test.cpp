#include <gtest/gtest.h>

#include <tuple>

#include "host/shared/picture_layout.h"

namespace {

TEST(PictureLayout, FourByThreeWithWholeNumberScalesAndBars) {
    struct Case {
        int width, height, source_width;
        host_shared::PictureLayout expected;
    };
    for (const Case& c : {
             Case{1024, 768, 320, {0, 0, 1024, 768, 3, 3}},
             Case{1600, 1200, 320, {0, 0, 1600, 1200, 5, 6}},   // exact: 5 x 6
             Case{1920, 1080, 320, {240, 0, 1440, 1080, 4, 5}},  // bars left and right
             Case{800, 1000, 320, {0, 200, 800, 600, 2, 3}},     // bars above and below
             Case{1024, 768, 640, {0, 0, 1024, 768, 1, 3}},      // 80-column text
             Case{320, 240, 320, {0, 0, 320, 240, 1, 1}},
             Case{200, 150, 320, {0, 0, 200, 150, 1, 1}},        // smaller than the source
         }) {
        const auto p = host_shared::picture_layout(c.width, c.height, c.source_width, 200);
        const auto& e = c.expected;
        EXPECT_EQ(std::tie(p.x, p.y, p.width, p.height, p.scale_x, p.scale_y),
                  std::tie(e.x, e.y, e.width, e.height, e.scale_x, e.scale_y))
            << c.width << "x" << c.height << " from " << c.source_width;
    }
}

TEST(PictureLayout, DefaultWindowIsThreeQuartersOfTheDesktopHeight) {
    struct Case {
        int desktop_width, desktop_height, width, height;
    };
    for (const Case& c : {Case{1280, 1024, 1024, 768}, Case{1920, 1080, 1080, 810}, Case{800, 1200, 720, 540},
                          Case{320, 200, 320, 240}}) {
        const auto size = host_shared::default_window_size(c.desktop_width, c.desktop_height);
        EXPECT_EQ(size.width, c.width) << c.desktop_width << "x" << c.desktop_height;
        EXPECT_EQ(size.height, c.height) << c.desktop_width << "x" << c.desktop_height;
    }
}

}  // namespace
