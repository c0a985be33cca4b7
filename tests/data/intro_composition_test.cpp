// The title animations as the intro composes them, put by put: no picture cuts what
// it is put over. Where a picture is not figure, the screen keeps the scenery.
//
// A picture's non-figure pixels are found from the picture alone: its ground, the
// colour-0 pixels that reach its outermost pixels through colour 0, and those
// outermost pixels, its rim, wherever the screen goes on beyond them. A figure that
// reaches the rim is cut by the picture's rectangle; ground put over anything but
// plain sky cuts the scenery.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/image_record.h"
#include "intro/title_tunes.h"
#include "data/intro_composition.h"
#include "intro_run.h"
#include "system/tune_player.h"
#include "tests/support/data_file_reader.h"

namespace data_test {

namespace {

using sunny_data::Canvas;
using sunny_data::IntroPut;
using sunny_data::Record;

enum Role : std::uint8_t { not_drawn = 0, ground = 1, figure = 2, rim = 3 };

// Each pixel's role, as pixel values of a picture of the same size.
Canvas roles_of(const Canvas& picture) {
    Canvas roles(picture.width, picture.height, figure);
    std::vector<std::pair<int, int>> open;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (x > 0 && y > 0 && x < picture.width - 1 && y < picture.height - 1) continue;
            roles.set(x, y, rim);
            if (picture.at(x, y) == 0) open.emplace_back(x, y);
        }
    // Ground spreads from the rim's colour-0 pixels to their colour-0 neighbours.
    while (!open.empty()) {
        const auto [x, y] = open.back();
        open.pop_back();
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
            if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
            if (roles.at(nx, ny) != figure || picture.at(nx, ny) != 0) continue;
            roles.set(nx, ny, ground);
            open.emplace_back(nx, ny);
        }
    }
    return roles;
}

// A rim pixel counts where the screen goes on beyond it: some neighbour on the
// screen that this put did not draw.
bool meets_the_screen(const Canvas& drawn, int x, int y) {
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
        if (nx >= 0 && ny >= 0 && nx < drawn.width && ny < drawn.height && drawn.at(nx, ny) == not_drawn) return true;
    return false;
}

struct Cut {
    IntroPut put;
    int pixels = 0;
    int first_x = 0, first_y = 0;
};

std::string describe(const Cut& cut) {
    std::ostringstream out;
    out << "picture " << cut.put.picture << " put at " << cut.put.x << ", " << cut.put.y << " (" << cut.put.phase
        << "): " << cut.pixels << " pixels of the scenery changed where it is not figure, the first at pixel "
        << cut.first_x << ", " << cut.first_y;
    return out.str();
}

// Composes both animations from the pictures and gives every put that changes the
// scenery where its picture is not figure. The scenery is what the scenery puts
// left on the screen; the sliding and flashing figures are not part of it.
std::vector<Cut> cuts(const std::vector<Record>& pictures) {
    std::vector<Record> role_records;
    for (const Record& picture : pictures) role_records.push_back(sunny_data::to_record(roles_of(sunny_data::from_record(picture))));
    Canvas scenery(320, 200);
    std::vector<Cut> found;
    sunny_data::compose_intro(pictures, [&](const IntroPut& put, const Canvas& screen, const sunny_data::PutAgain& put_again) {
        if (put.before == IntroPut::Before::screen_set_up) scenery = Canvas(320, 200);
        const Canvas drawn = put_again(role_records.at(static_cast<std::size_t>(put.picture)));
        Cut cut{put};
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x) {
                const std::uint8_t role = drawn.at(x, y);
                const bool kept = role == ground || (role == rim && meets_the_screen(drawn, x, y));
                if (!kept || screen.at(x, y) == scenery.at(x, y)) continue;
                if (cut.pixels++ == 0) cut.first_x = x, cut.first_y = y;
            }
        if (cut.pixels != 0) found.push_back(cut);
        if (!put.scenery) return;
        for (int y = 0; y < drawn.height; ++y)
            for (int x = 0; x < drawn.width; ++x)
                if (drawn.at(x, y) != not_drawn) scenery.set(x, y, screen.at(x, y));
    });
    return found;
}

std::vector<Record> intro_pictures() {
    std::vector<Record> pictures;
    for (int n = 0; n < 14; ++n) pictures.push_back(data_file().resource(n));
    return pictures;
}

}  // namespace

TEST(IntroComposition, NoPutChangesTheSceneryWhereItsPictureIsNotFigure) {
    // One failure for each picture that cuts, told by its first such put.
    const std::vector<Cut> found = cuts(intro_pictures());
    std::map<int, int> cutting_puts;
    for (const Cut& cut : found) ++cutting_puts[cut.put.picture];
    for (const Cut& cut : found) {
        const auto count = cutting_puts.find(cut.put.picture);
        if (count == cutting_puts.end()) continue;
        ADD_FAILURE() << describe(cut) << "; " << count->second << " of its puts cut";
        cutting_puts.erase(count);
    }
}

// The composition follows the intro: its last screen of the first animation is the
// one the intro shows before it clears the screen for the second.
TEST(IntroComposition, EndsTheFirstAnimationOnTheScreenTheIntroShows) {
    Canvas composed;
    sunny_data::compose_intro(intro_pictures(), [&](const IntroPut& put, const Canvas& screen, const sunny_data::PutAgain&) {
        if (put.picture <= 10) composed = screen;  // the first animation's pictures
    });

    // The intro's screen, looked at every 2 ms of virtual time until the second
    // animation's tune is chosen; the last look that is not blank is kept.
    constexpr pc::Nanoseconds look_every = 2'000'000;
    std::vector<std::uint8_t> shown;
    std::function<void(headless::HeadlessHost&, pc::Nanoseconds)> look = [&](headless::HeadlessHost& host, pc::Nanoseconds at) {
        host.at_time(at, [&, at] {
            if (intro::tune_notes_start == intro::title_tune_2.notes) return;
            const intro_test::Screen screen = intro_test::screen_now();
            if (std::any_of(screen.video.begin(), screen.video.end(), [](std::uint8_t b) { return b != 0; })) shown = screen.video;
            look(host, at + look_every);
        });
    };
    intro_test::Script script{.steps = {"ESC"}};
    script.prepare = [&](headless::HeadlessHost& host) { look(host, 0); };
    ASSERT_EQ(intro_test::run_intro(script).exit_code, 0);
    ASSERT_FALSE(shown.empty());

    const intro_test::Screen screen{.video = shown};
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (screen.pixel(x, y) != composed.at(x, y) && differing++ == 0)
                ADD_FAILURE() << "the first difference at pixel " << x << ", " << y;
    EXPECT_EQ(differing, 0) << "pixels that differ";
}

// The check itself, on the file's pictures with one of them spoilt in each way a
// drawing can cut what it is put over, and in one way that cuts nothing.
TEST(IntroComposition, TellsEveryWayOfCuttingTheScenery) {
    using Spoil = std::function<void(Canvas& picture, const Canvas& backdrop)>;
    struct Case {
        const char* name;
        int picture;
        Spoil spoil;
        bool cut;
    };
    const Case cases[] = {
        {"the friends on a rectangle of plain sky", 4,  // the friends are put at pixel 60, line 140
         [](Canvas& c, const Canvas& backdrop) {
             for (int y = 0; y < c.height; ++y)
                 for (int x = 0; x < c.width; ++x)
                     if (c.at(x, y) == backdrop.at(60 + x, 140 + y)) c.set(x, y, 0);
         },
         true},
        {"the scenery the friends carry one pixel off", 4,
         [](Canvas& c, const Canvas&) {
             for (int y = 0; y < c.height; ++y)
                 for (int x = c.width - 1; x > 0; --x) c.set(x, y, c.at(x - 1, y));
         },
         true},
        {"a cloud cut flat at its lower edge", 3,
         [](Canvas& c, const Canvas&) { sunny_data::fill_rect(c, 30, c.height - 1, 40, 1, 3); }, true},
        {"a sliding word touching its leading edge", 1, [](Canvas& c, const Canvas&) { c.set(40, 0, 2); }, true},
        {"the crossing jet's nose on its edge", 11, [](Canvas& c, const Canvas&) { c.set(0, 18, 3); }, true},
        {"a full-screen picture reaching the screen's corner", 13, [](Canvas& c, const Canvas&) { c.set(0, 0, 3); },
         false},
    };
    const std::vector<Record> file_pictures = intro_pictures();
    const Canvas backdrop = sunny_data::from_record(file_pictures[0]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Record> pictures = file_pictures;
        Canvas spoilt = sunny_data::from_record(pictures[static_cast<std::size_t>(c.picture)]);
        c.spoil(spoilt, backdrop);
        pictures[static_cast<std::size_t>(c.picture)] = sunny_data::to_record(spoilt);
        std::set<int> cutting;
        for (const Cut& cut : cuts(pictures)) cutting.insert(cut.put.picture);
        EXPECT_EQ(cutting, c.cut ? std::set<int>{c.picture} : std::set<int>{});
    }
}

}  // namespace data_test
