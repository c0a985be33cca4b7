// Renders every resource of a data file to PNG review sheets:
// review_sheets KPX_AIRD.DB OUTPUT_DIRECTORY
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "data/data_file.h"
#include "data/image_record.h"
#include "data/intro_composition.h"
#include "data/layout.h"
#include "data/png_sheet.h"
#include "data/resource_set.h"
#include "data/schedule.h"

namespace {

using namespace sunny_data;

constexpr std::uint32_t sky_mark = 0xFFFFFF, antenna_mark = 0xFF00FF, solid_mark = 0x000000;

struct Pictures {
    std::vector<Canvas> canvases;
    const Canvas& operator[](int n) const { return canvases.at(static_cast<std::size_t>(n)); }
};

Pictures read_pictures(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pictures pictures;
    for (const auto& entry : read_index(file)) pictures.canvases.push_back(from_record(read_resource(file, entry)));
    return pictures;
}

Canvas panorama_from(const Pictures& p) {
    Canvas panorama(layout::strip_count * 4, layout::playfield_height);
    for (int strip = 0; strip < layout::strip_count; ++strip)
        paste(panorama, p[resource::first_strip + strip], strip * 4, 0);
    return panorama;
}

// Strips first..first + count - 1 side by side; negative strips wrap round.
Canvas strips(const Canvas& panorama, int first, int count) {
    Canvas c(count * 4, panorama.height);
    for (int i = 0; i < count; ++i) {
        const int strip = (first + i + layout::strip_count) % layout::strip_count;
        for (int y = 0; y < c.height; ++y)
            for (int p = 0; p < 4; ++p) c.set(i * 4 + p, y, panorama.at(strip * 4 + p, y));
    }
    return c;
}

// The last 16 strips of tile a beside the first 16 of tile b.
Canvas join_view(const Canvas& panorama, int a, int b) {
    constexpr int half = 16;
    Canvas c(2 * half * 4, panorama.height);
    paste(c, strips(panorama, (a + 1) * layout::tile_strips - half, half), 0, 0);
    paste(c, strips(panorama, b * layout::tile_strips, half), half * 4, 0);
    return c;
}

void save(const Sheet& sheet, const std::filesystem::path& dir, const std::string& name) {
    write_png((dir / name).string(), sheet);
    std::cout << (dir / name).string() << "\n";
}

void add_sprite(SheetLayout& layout, const Pictures& p, int picture, int mask) {
    layout.add(p[picture], std::to_string(picture));
    layout.add(p[mask], "MASK " + std::to_string(mask), Palette::mask);
}

// Draws the plane (frame by its height, as the game chooses) over a copy of
// the scenery, with its mask, and returns the byte the game would probe.
std::uint8_t fly_plane(Canvas& scene, const Pictures& p, int x, int y) {
    const int frame = y >= 72 ? 1 : 0;
    const Canvas& plane = p[resource::plane + frame];
    const Canvas& mask = p[resource::plane + 2 + frame];
    std::uint8_t probe = 0;
    for (int i = 0; i < 4; ++i)
        probe = static_cast<std::uint8_t>(probe << 2 | scene.at((x + layout::probe_column) * 4 + i, y + layout::probe_row));
    for (int row = 0; row < plane.height; ++row)
        for (int col = 0; col < plane.width; ++col)
            if (mask.at(col, row) == blue) scene.set(x * 4 + col, y + row, plane.at(col, row));
    return probe;
}

void mark_probe(Sheet& sheet, int origin_x, int origin_y, int scale, int x, int y, std::uint8_t probe) {
    const std::uint32_t colour = probe == 0 ? sky_mark : (probe == 228 || probe == 27) ? antenna_mark : solid_mark;
    const int left = origin_x + (x + layout::probe_column) * 4 * scale, right = left + 4 * scale - 1;
    const int top = origin_y + scaled_height(y + layout::probe_row, scale);
    const int bottom = origin_y + scaled_height(y + layout::probe_row + 1, scale) - 1;
    for (int ring = 1; ring <= 2; ++ring) {
        for (int i = left - ring; i <= right + ring; ++i) {
            sheet.set(i, top - ring, colour);
            sheet.set(i, bottom + ring, colour);
        }
        for (int j = top - ring; j <= bottom + ring; ++j) {
            sheet.set(left - ring, j, colour);
            sheet.set(right + ring, j, colour);
        }
    }
}

Sheet flight_sheet(const Pictures& p, const Canvas& panorama) {
    constexpr int scale = 2, tiles_per_row = 2;
    const int row_pixels = tiles_per_row * layout::tile_strips * 4;
    const int row_height = scaled_height(layout::playfield_height, scale) + 20;
    const int rows = (layout::tile_count + tiles_per_row - 1) / tiles_per_row;
    Sheet sheet(row_pixels * scale + 16, rows * row_height + 40, 0x303038);
    put_label(sheet, 8, 4, "PLANE OVER THE SCENERY. PROBE: WHITE SKY, MAGENTA ANTENNA, BLACK SOLID", 0xFFFFFF);
    for (int r = 0; r < rows; ++r) {
        const int first = r * tiles_per_row * layout::tile_strips;
        const int count = std::min(tiles_per_row * layout::tile_strips, layout::strip_count - first);
        Canvas scene = strips(panorama, first, count);
        std::vector<std::tuple<int, int, std::uint8_t>> probes;
        for (int x = 0; x + layout::plane_width <= count; x += 12) {
            const int y = ((first + x) / 12 % 12) * 8;
            probes.emplace_back(x, y, fly_plane(scene, p, x, y));
        }
        const int oy = 24 + r * row_height;
        put_label(sheet, 8, oy - 10, "TILES " + std::to_string(first / 70) + "-" + std::to_string((first + count) / 70 - 1),
                  0xFFFFFF);
        put_canvas(sheet, scene, 8, oy, scale);
        for (const auto& [x, y, probe] : probes) mark_probe(sheet, 8, oy, scale, x, y, probe);
    }
    return sheet;
}

// The play field as it looks at the two ends of the landing window, the
// plane on the ground.
Sheet landing_sheet(const Pictures& p, const Canvas& panorama) {
    constexpr int scale = 3;
    struct Moment {
        int scenery_column, plane_x;
    };
    const Moment moments[] = {{46, 20}, {46, 40}, {129, 20}, {129, 40}, {150, 20}, {45, 20}};
    const int panel_height = scaled_height(layout::playfield_height, scale) + 24;
    Sheet sheet(2 * (layout::playfield_width * 4 * scale + 16) + 8, 3 * panel_height + 8, 0x303038);
    for (std::size_t i = 0; i < std::size(moments); ++i) {
        const auto [column, x] = moments[i];
        // Before strip 0 the play field shows the end of the stretch before the airport.
        Canvas scene = strips(panorama, column - layout::playfield_width, layout::playfield_width);
        const std::uint8_t probe = fly_plane(scene, p, x, layout::ground_row);
        const int ox = 8 + static_cast<int>(i % 2) * (layout::playfield_width * 4 * scale + 16);
        const int oy = 8 + static_cast<int>(i / 2) * panel_height;
        put_label(sheet, ox, oy, "SCENERY COLUMN " + std::to_string(column) + " PLANE X " + std::to_string(x) +
                                     " PROBE " + std::to_string(probe), 0xFFFFFF);
        put_canvas(sheet, scene, ox, oy + 12, scale);
        mark_probe(sheet, ox, oy + 12, scale, x, layout::ground_row, probe);
    }
    return sheet;
}

// The screen at the end of each phase of the title animations, composed by the
// intro's own put routines; a phase that comes back is shown once.
Sheet intro_phases_sheet(const Pictures& p) {
    std::vector<Record> pictures;
    for (int n = 0; n < 14; ++n) pictures.push_back(to_record(p[n]));
    const std::vector<IntroPut>& puts = intro_puts();
    std::vector<std::string> shown;
    SheetLayout sheet(2000, 2);
    std::size_t index = 0;
    compose_intro(pictures, [&](const IntroPut& put, const Canvas& screen, const PutAgain&) {
        ++index;
        const bool phase_ends = index == puts.size() || std::string(puts[index].phase) != put.phase;
        if (!phase_ends || std::find(shown.begin(), shown.end(), put.phase) != shown.end()) return;
        shown.emplace_back(put.phase);
        sheet.add(screen, std::to_string(shown.size()) + " " + put.phase);
    });
    return sheet.render();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: review_sheets KPX_AIRD.DB OUTPUT_DIRECTORY\n";
        return 2;
    }
    try {
        const Pictures p = read_pictures(argv[1]);
        const std::filesystem::path dir = argv[2];
        std::filesystem::create_directories(dir);

        SheetLayout intro(1400, 2);
        for (int n = 0; n < 14; ++n) intro.add(p[n], std::to_string(n));
        save(intro.render(), dir, "intro.png");
        save(intro_phases_sheet(p), dir, "intro_phases.png");

        SheetLayout start(700, 2);
        start.add(p[resource::start_picture], "14 START PICTURE");
        save(start.render(), dir, "start_picture.png");

        SheetLayout sprites(1300, 4);
        for (int group = resource::plane; group < resource::airport_scene; group += 4) {
            add_sprite(sprites, p, group, group + 2);
            add_sprite(sprites, p, group + 1, group + 3);
            sprites.new_row();
        }
        save(sprites.render(), dir, "sprites.png");

        SheetLayout airport(700, 2);
        airport.add(p[resource::airport_scene], "39 AIRPORT");
        save(airport.render(), dir, "airport.png");

        SheetLayout passengers(1200, 4);
        for (int i = 0; i < 24; ++i) {
            if (i % 6 == 0) passengers.new_row();
            passengers.add(p[resource::passengers_standing + i], std::to_string(resource::passengers_standing + i));
        }
        save(passengers.render(), dir, "passengers.png");

        const Canvas panorama = panorama_from(p);
        SheetLayout strip(layout::strip_count * 4 + 40, 1);
        strip.add(panorama, "THE ELEVEN TILES, STRIPS 0-769");
        save(strip.render(), dir, "tiles.png");

        SheetLayout tiles(1200, 2);
        for (int t = 0; t < layout::tile_count; ++t)
            tiles.add(strips(panorama, t * layout::tile_strips, layout::tile_strips), "TILE " + std::to_string(t));
        save(tiles.render(), dir, "tiles_large.png");

        SheetLayout joins(1700, 2);
        for (const auto& [a, b] : tile_joins())
            joins.add(join_view(panorama, a, b), std::to_string(a) + "|" + std::to_string(b));
        save(joins.render(), dir, "joins.png");

        save(flight_sheet(p, panorama), dir, "flight.png");
        save(landing_sheet(p, panorama), dir, "landing.png");
    } catch (const std::exception& e) {
        std::cerr << "review_sheets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
