#include "host/headless/video_recording.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "host/headless/video_file.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_sound.h"
#include "pc/host_contract.h"

namespace headless {

namespace {

using Clock = std::chrono::steady_clock;

// The virtual time of a picture's sample: n sixtieths of a second, rounded down.
Nanoseconds picture_time(int64_t number) {
    return Nanoseconds(number) * 1'000'000'000 / VideoFile::pictures_per_second;
}

class Recording {
public:
    Recording(HeadlessHost& host, const VideoOptions& options)
        : host_(host), options_(options), file_(options.path), gain_(speaker::MasterVolume().gain()) {
        sound_.resize(file_.sound_frame());
    }

    VideoRun record(const std::function<int()>& run) {
        started_ = Clock::now();
        shown_at_ = started_;
        host_.at_time(picture_time(0), [this] { sample(); });
        VideoRun result;
        result.exit_code = run();
        result.length = pc::virtual_now();
        // The last picture stays until the run's end, and the sound goes on to its end.
        sample_display(next_picture_, true);
        take_writes();
        while (renderer_.next_sample_clock() < pc::ns_to_pit_clocks(result.length)) render_sound_frame();
        file_.finish();
        result.pictures = pictures_;
        if (options_.show_progress) show_progress(true);
        return result;
    }

private:
    // At each sixtieth of a second: the display and the sound up to now.
    void sample() {
        const Nanoseconds now = pc::virtual_now();
        sample_display(next_picture_, false);
        ++next_picture_;
        host_.at_time(picture_time(next_picture_), [this] { sample(); });
        // Whole frames of sound whose writes are all known: a write may still come at this
        // very clock, so the sound waits for the next.
        take_writes();
        while (renderer_.clock_needed(sound_.size()) < pc::ns_to_pit_clocks(now)) render_sound_frame();
        if (options_.show_progress && Clock::now() - shown_at_ > std::chrono::milliseconds(200)) show_progress(false);
    }

    // Encodes the display as the picture from `number` on, where it changed since the
    // last one (or always, for the picture that ends the video).
    void sample_display(int64_t number, bool always) {
        if (!watch_.changed() && !always) return;
        watch_.update(frame_);
        file_.add_picture(frame_, number);
        ++pictures_;
    }

    // Hands the renderer the port writes made since the last call.
    void take_writes() {
        const std::vector<pc::PortWrite>& writes = host_.port_writes();
        for (; writes_taken_ < writes.size(); ++writes_taken_) {
            const pc::PortWrite& w = writes[writes_taken_];
            renderer_.port_write(w.time, w.port, w.value);
        }
    }

    // The sound's next frame of samples, at the volume a player first hears.
    void render_sound_frame() {
        renderer_.render(sound_.data(), sound_.size());
        for (float& s : sound_) s = float(s * gain_);
        file_.add_sound(sound_.data());
    }

    void show_progress(bool last) {
        shown_at_ = Clock::now();
        const double real = std::chrono::duration<double>(shown_at_ - started_).count();
        const double made = double(pc::virtual_now()) / 1e9;
        if (options_.expected_length > 0) {
            std::fprintf(stderr, "\r%.1f of %.1f s", made, double(options_.expected_length) / 1e9);
        } else {
            std::fprintf(stderr, "\r%.1f s", made);
        }
        std::fprintf(stderr, " of video, %.0f times real time %s", real > 0 ? made / real : 0.0, last ? "\n" : "");
        std::fflush(stderr);
    }

    HeadlessHost& host_;
    const VideoOptions& options_;
    VideoFile file_;
    pc::DisplayWatch watch_;
    pc::Frame frame_;
    int64_t next_picture_ = 0;
    uint64_t pictures_ = 0;
    speaker::SpeakerSound renderer_;
    double gain_;
    std::vector<float> sound_;
    size_t writes_taken_ = 0;
    Clock::time_point started_, shown_at_;
};

}  // namespace

VideoRun record_video(HeadlessHost& host, const std::function<int()>& run, const VideoOptions& options) {
    Recording recording(host, options);
    return recording.record(run);
}

}  // namespace headless
