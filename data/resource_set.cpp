#include "resource_set.h"

#include "flying_objects.h"
#include "intro_pictures.h"
#include "layout.h"
#include "passengers.h"
#include "plane.h"
#include "scenery.h"
#include "screens.h"

namespace sunny_data {

namespace {

void add_sprite_group(std::vector<Record>& out, const Sprite& frame0, const Sprite& frame1) {
    out.push_back(to_record(frame0.image));
    out.push_back(to_record(frame1.image));
    out.push_back(to_record(frame0.mask));
    out.push_back(to_record(frame1.mask));
}

}  // namespace

std::vector<Record> build_resources() {
    std::vector<Record> out;
    for (int n = 0; n < intro_picture_count; ++n) out.push_back(to_record(intro_picture(n)));

    const Canvas panorama = draw_panorama();
    out.push_back(to_record(draw_start_screen(panorama)));
    add_sprite_group(out, plane_picture(0), plane_picture(1));
    for (int kind = 0; kind < 2; ++kind) add_sprite_group(out, rising_picture(kind, 0), rising_picture(kind, 1));
    for (int kind = 0; kind < 3; ++kind) add_sprite_group(out, falling_picture(kind, 0), falling_picture(kind, 1));

    out.push_back(to_record(draw_airport_scene()));
    for (const Pose pose : {Pose::standing, Pose::waving_step, Pose::case_left, Pose::case_right})
        for (int i = 0; i < friend_count; ++i) out.push_back(to_record(passenger_picture(i, pose, apron_colour)));

    for (int strip = 0; strip < layout::strip_count; ++strip)
        out.push_back(to_record(panorama_strip(panorama, strip)));
    return out;
}

}  // namespace sunny_data
