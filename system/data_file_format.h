#pragma once
#include <cstdint>

// The data file "KPX_AIRD.DB" as the programs read it and data/ writes it, little-endian
// throughout: a 16-bit count, an index of one entry a resource, then the stored bytes of
// every resource in number order, each raw or packed.
namespace data_file_format {

constexpr uint16_t count_size = 2;

struct IndexEntry {
    uint16_t unpacked_size;
    uint16_t stored_size;
    uint32_t offset;  // from the start of the file
};
constexpr uint16_t index_entry_size = 8;
static_assert(sizeof(IndexEntry) == index_entry_size);

// A resource is loaded into one block, so none unpacks to more.
constexpr uint16_t largest_resource = 0x7FFF;

// A resource is packed when it is stored in fewer bytes than it unpacks to: literal bytes
// other than the marker, and run records of the marker, the count's high byte, its low
// byte and the value.
constexpr uint8_t run_marker = 27;
constexpr uint16_t run_record_size = 4;

// Every resource is a picture: this header, then byte_count pixel bytes row after row,
// four 2-bit pixels a byte with the leftmost in bits 7-6.
struct ImageRecord {
    int16_t width;        // bytes
    int16_t height;       // rows
    uint16_t byte_count;  // width x height
};
constexpr uint16_t image_header_size = 6;
static_assert(sizeof(ImageRecord) == image_header_size);

// The play field: the start picture's window at byte column 5, row 24, which the scenery
// strips fill, one byte column each, as high as the field.
constexpr int16_t playfield_x = 5;
constexpr int16_t playfield_y = 24;
constexpr int16_t playfield_width = 70;
constexpr int16_t playfield_height = 112;

// The resources by number. A sprite group is a kind's two frames, then their two masks.
namespace resource {
constexpr int16_t first_animation = 0;       // the first title animation's 11 pictures, 0 to 10
constexpr int16_t first_animation_count = 11;
constexpr int16_t crossing_frames = 11;      // the second title animation's two frames, 11 and 12
constexpr int16_t closing_picture = 13;
constexpr int16_t start_picture = 14;
constexpr int16_t plane = 15;                // one sprite group, 15 to 18
constexpr int16_t rising = 19;               // kind k (0, 1): the group from 19 + 4k
constexpr int16_t falling = 27;              // kind k (0 to 2): the group from 27 + 4k
constexpr int16_t airport_scene = 39;        // always stored unpacked: it is streamed to the screen
constexpr int16_t passengers_standing = 40;  // passenger i (0 to 5) is each of these + i
constexpr int16_t passengers_waving = 46;
constexpr int16_t passengers_case_left = 52;
constexpr int16_t passengers_case_right = 58;
constexpr int16_t first_strip = 64;          // scenery strip j is 64 + j
constexpr int16_t strip_count = 770;
constexpr int16_t count = first_strip + strip_count;
}  // namespace resource

}  // namespace data_file_format
