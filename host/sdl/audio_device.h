#pragma once
#include <SDL.h>

#include <memory>
#include <thread>

#include "host/speaker/speaker_stream.h"

// The loudspeaker: SDL's default audio device at 48 kHz, mono float, 512-sample buffers
// (11 ms, so that the speaker stream keeps only 25 ms behind the machine), with a
// PulseAudio server asked for a 30 ms buffer of its own (see ask_server_buffer), fed
// from the speaker stream in SDL's audio thread. Opening, reopening and
// closing the device can block (an audio server that stalls, a file that waits for its
// reader), so a thread of its own does all of it and the machine never waits for it.
// Without a device the program plays on silently, says once on standard error why, and
// the device is tried again after a growing wait.
namespace sdl_host {

class AudioDevice {
public:
    static constexpr int buffer_samples = 512;

    explicit AudioDevice(speaker::SpeakerStream& stream);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Machine thread: a device added or removed. Returns at once.
    void handle(const SDL_Event& event);
    bool open() const;

    struct Link;

private:
    speaker::SpeakerStream& stream_;
    std::shared_ptr<Link> link_;
    std::thread worker_;
};

}  // namespace sdl_host
