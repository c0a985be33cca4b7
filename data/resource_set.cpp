#include "data/resource_set.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "data/flying_objects.h"
#include "data/intro_pictures.h"
#include "data/layout.h"
#include "data/passengers.h"
#include "data/plane.h"
#include "data/scenery.h"
#include "data/screens.h"

namespace sunny_data {

namespace {

static_assert(layout::strip_count == resource::strip_count);

// The pictures are made in number order; each group checks that it starts at the number
// the programs load it by.
void starts_at(const std::vector<Record>& out, int number) {
    if (out.size() != static_cast<std::size_t>(number)) {
        throw std::logic_error("resource " + std::to_string(number) + " would be made as resource " +
                               std::to_string(out.size()));
    }
}

void add_sprite_group(std::vector<Record>& out, int number, const Sprite& frame0, const Sprite& frame1) {
    starts_at(out, number);
    out.push_back(to_record(frame0.image));
    out.push_back(to_record(frame1.image));
    out.push_back(to_record(frame0.mask));
    out.push_back(to_record(frame1.mask));
}

void add_intro_pictures(std::vector<Record>& out, int number, int count) {
    starts_at(out, number);
    for (int n = number; n < number + count; ++n) out.push_back(to_record(intro_picture(n)));
}

}  // namespace

std::vector<Record> build_resources() {
    std::vector<Record> out;
    add_intro_pictures(out, resource::first_animation, resource::first_animation_count);
    add_intro_pictures(out, resource::crossing_frames, 2);
    add_intro_pictures(out, resource::closing_picture, 1);

    const Canvas panorama = draw_panorama();
    starts_at(out, resource::start_picture);
    out.push_back(to_record(draw_start_screen(panorama)));
    add_sprite_group(out, resource::plane, plane_picture(0), plane_picture(1));
    for (int kind = 0; kind < 2; ++kind)
        add_sprite_group(out, resource::rising + 4 * kind, rising_picture(kind, 0), rising_picture(kind, 1));
    for (int kind = 0; kind < 3; ++kind)
        add_sprite_group(out, resource::falling + 4 * kind, falling_picture(kind, 0), falling_picture(kind, 1));

    starts_at(out, resource::airport_scene);
    out.push_back(to_record(draw_airport_scene()));
    for (const auto& [pose, number] : {std::pair{Pose::standing, resource::passengers_standing},
                                       std::pair{Pose::waving_step, resource::passengers_waving},
                                       std::pair{Pose::case_left, resource::passengers_case_left},
                                       std::pair{Pose::case_right, resource::passengers_case_right}}) {
        starts_at(out, number);
        for (int i = 0; i < friend_count; ++i) out.push_back(to_record(passenger_picture(i, pose, apron_colour)));
    }

    starts_at(out, resource::first_strip);
    for (int strip = 0; strip < resource::strip_count; ++strip)
        out.push_back(to_record(panorama_strip(panorama, strip)));
    starts_at(out, resource::count);
    return out;
}

}  // namespace sunny_data
