#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "host/headless/headless_host.h"

// A headless run of the machine made into a video file: what the display shows, sampled
// 60 times a second of virtual time, and what the speaker sounds as a player first hears
// it. The run's input is whatever the host was given before: keys at times, an
// autopilot, a replay; the recording only watches.
namespace headless {

struct VideoOptions {
    std::string path;
    // A line on standard error, kept up to date while the run lasts (for a terminal).
    bool show_progress = false;
    // How long the run is expected to last in virtual time, for the progress line; 0
    // where it is not known.
    Nanoseconds expected_length = 0;
};

struct VideoRun {
    int exit_code = 0;
    Nanoseconds length = 0;  // virtual time at the run's end
    uint64_t pictures = 0;   // pictures encoded: each sample of the display that changed
};

// Opens the file, runs `run` (which runs a program or several on the machine the host is
// attached to, and returns the last exit code), and writes the video of it. The picture
// is the headless host's frame enlarged to VideoFile's 1280 x 960; the sound is the port
// record through the speaker's renderer at its first volume. Throws VideoError before
// anything runs where the file cannot be written, and after the run where writing
// failed; a file already at the path is then as it was.
VideoRun record_video(HeadlessHost& host, const std::function<int()>& run, const VideoOptions& options);

}  // namespace headless
