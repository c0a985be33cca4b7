#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "pc/host_contract.h"

// A video file being written: VP9 pictures and Opus sound in WebM, through Debian's
// libavformat and libavcodec.
namespace headless {

// A file that could not be written, in words that name it and say why.
struct VideoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class VideoFile {
public:
    // 4:3, each of 320 columns four pixels wide and each of 200 scan lines 4.8 rows high,
    // as a monitor shows the picture.
    static constexpr int width = 1280, height = 960;
    // Pictures are shown from a number of this clock on, until the next picture. A CGA
    // monitor shows the display about 60 times a second, so a frame of flight (47 to 75
    // ms of virtual time) lasts as many of these as it lasted on the monitor.
    static constexpr int pictures_per_second = 60;
    static constexpr int sample_rate = 48'000;

    // Starts writing to `path` + ".part", which becomes `path` at finish(): a run that
    // fails leaves a file already at `path` as it was. Throws VideoError.
    explicit VideoFile(const std::string& path);
    // An unfinished file is removed.
    ~VideoFile();
    VideoFile(const VideoFile&) = delete;
    VideoFile& operator=(const VideoFile&) = delete;

    // The frame enlarged to width x height, shown from picture `number` on; numbers rise
    // from one picture to the next. Throws VideoError.
    void add_picture(const pc::Frame& frame, int64_t number);
    // The sound's next samples, mono, from time 0 on; whole frames of `sound_frame()`
    // samples. Throws VideoError.
    void add_sound(const float* samples);
    size_t sound_frame() const;
    // Writes what the encoders still hold and the file's end, and puts it at its path.
    // Throws VideoError.
    void finish();

private:
    struct Encoders;
    std::unique_ptr<Encoders> encoders_;
};

}  // namespace headless
