#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reads a video file back through libavformat and libavcodec, as a player would: each
// picture with the number of the sixtieth of a second it is shown from, converted to
// 0xRRGGBB by libswscale as the stream's colour marks say, and the sound as 48 kHz
// samples placed by their timestamps.
namespace video_test {

struct DecodedSound {
    int64_t first_sample = 0;  // where the first decoded sample belongs, from time 0
    std::vector<float> samples;
};

// Calls `picture` for every picture in order; throws std::runtime_error where the file
// cannot be read.
DecodedSound decode_video(const std::string& path,
                          const std::function<void(int64_t number, int width, int height, const std::vector<uint32_t>& rgb)>& picture);

}  // namespace video_test
