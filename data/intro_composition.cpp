#include "data/intro_composition.h"

#include <cstring>
#include <stdexcept>

#include "graphics/screen_copies.h"
#include "graphics/video_setup.h"
#include "host/headless/headless_host.h"
#include "intro/image_parts.h"
#include "intro/intro_screen.h"
#include "data/layout.h"
#include "pc/far_heap.h"
#include "pc/machine_readings.h"
#include "pc/memory.h"
#include "system/program_globals.h"

namespace sunny_data {

namespace {

using Kind = IntroPut::Kind;

std::vector<IntroPut> animation_puts() {
    std::vector<IntroPut> puts;
    auto add = [&](Kind kind, int picture, int x, int y, bool scenery, const char* phase) {
        puts.push_back({kind, picture, x, y, scenery, phase});
    };
    // The first animation, on a fresh screen.
    add(Kind::plain, 0, 0, 0, true, "backdrop");
    puts.back().before = IntroPut::Before::screen_set_up;
    // The title words slide in over the screen's edges, then meet.
    for (int i = 0; i < 78; ++i) {
        const char* phase = i < 39 ? "sliding in" : "slid in";
        add(Kind::clipped, 2, i - 34, 49, false, phase);
        add(Kind::clipped, 1, 79 - i, 80, false, phase);
    }
    for (int i = 0; i < 16; ++i) {
        add(Kind::plain, 2, 43, 49 + i, false, "met");
        add(Kind::plain, 1, 2, 80 - i, false, "met");
    }
    add(Kind::plain, 5, layout::balloon_place.x, layout::balloon_place.y, true, "balloon and star");
    add(Kind::plain, 6, layout::star_place.x, layout::star_place.y, true, "balloon and star");
    // Picture 3 from its right edge to its left, one byte column a step.
    for (int i = 0; i < 27; ++i) {
        add(Kind::part, 3, layout::uncovered_place.x + 26 - i, layout::uncovered_place.y, true,
            i < 13 ? "uncovering" : "uncovered");
        puts.back().source_x = 26 - i;
        puts.back().lines = 62;
    }
    add(Kind::plain, 4, layout::friends_place.x, layout::friends_place.y, true, "friends");
    // Eight frame changes: 10 and 9, then 8 and 7, in turn.
    int a = 8, b = 7;
    for (int change = 0; change < 8; ++change) {
        const char* phase = change % 2 == 0 ? "frames 10 and 9" : "frames 8 and 7";
        a ^= 2;
        add(Kind::plain, a, 43, 64, false, phase);
        b ^= 14;
        add(Kind::plain, b, 2, 65, false, phase);
    }
    add(Kind::plain, 2, 43, 64, false, "at rest");
    add(Kind::plain, 1, 2, 65, false, "at rest");

    // The second animation: the jet crosses a fresh screen, four columns a step,
    // switching frames at every odd column.
    int k = 0;
    for (int x = 79; x > -62; x -= 4) {
        add(Kind::clipped, 11 + k, x, 80, false, x > 20 ? "crossing" : "crossed");
        if (x == 79) puts.back().before = IntroPut::Before::screen_set_up;
        if (x % 10 != 0) k ^= 1;
    }
    // The closing picture goes over what the crossing left.
    add(Kind::plain, 13, 0, 0, true, "closing picture");
    puts.back().before = IntroPut::Before::background_set;
    return puts;
}

pc::FarPtr far_record(const Record& record) {
    const pc::FarPtr block = pc::far_heap_alloc(static_cast<std::uint16_t>(record.size()));
    if (block == pc::FarPtr{}) throw std::runtime_error("no room on the far heap for a picture");
    std::memcpy(pc::host_ptr(block), record.data(), record.size());
    return block;
}

std::uint8_t* video() { return pc::host_ptr({0, pc::video_segment}); }

Canvas screen_now() {
    Canvas screen(320, 200);
    const std::uint8_t* v = video();
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 80; ++x) {
            const std::uint8_t byte = v[(y / 2) * 80 + (y % 2) * 0x2000 + x];
            for (int p = 0; p < 4; ++p) screen.set(x * 4 + p, y, (byte >> (6 - 2 * p)) & 3);
        }
    return screen;
}

void put(const IntroPut& p, pc::FarPtr record) {
    const auto x = static_cast<std::int16_t>(p.x), y = static_cast<std::int16_t>(p.y);
    switch (p.kind) {
        case Kind::plain: intro::put_image(x, y, record); break;
        case Kind::clipped: intro::put_image_clipped(x, y, record); break;
        case Kind::part:
            intro::put_image_part(x, y, static_cast<std::int16_t>(p.source_x), 0, 1,
                                  static_cast<std::int16_t>(p.lines), record);
            break;
    }
}

}  // namespace

const std::vector<IntroPut>& intro_puts() {
    static const std::vector<IntroPut> puts = animation_puts();
    return puts;
}

void compose_intro(const std::vector<Record>& pictures, const AfterPut& after_put) {
    headless::HeadlessHost host;
    intro::program_globals().reset_all();
    std::vector<pc::FarPtr> records;
    for (const Record& picture : pictures) records.push_back(far_record(picture));
    for (const IntroPut& p : intro_puts()) {
        if (p.before == IntroPut::Before::screen_set_up) intro::setup_intro_screen(1);
        if (p.before == IntroPut::Before::background_set) intro::set_background(1);
        put(p, records.at(static_cast<std::size_t>(p.picture)));
        const PutAgain put_again = [&p](const Record& other) {
            std::vector<std::uint8_t> kept(video(), video() + pc::video_memory_size);
            std::memset(video(), 0, pc::video_memory_size);
            const pc::FarPtr block = far_record(other);
            put(p, block);
            pc::far_heap_free(block);
            Canvas drawn = screen_now();
            std::memcpy(video(), kept.data(), kept.size());
            return drawn;
        };
        after_put(p, screen_now(), put_again);
    }
    for (pc::FarPtr record : records) pc::far_heap_free(record);
}

}  // namespace sunny_data
