#pragma once
#include <SDL.h>

#include <memory>
#include <thread>

#include "host/speaker/speaker_stream.h"

// The loudspeaker: SDL's default audio device at 48 kHz, mono float, 512-sample buffers
// (11 ms), fed from the speaker stream in SDL's audio thread, the stream keeping a buffer
// and a margin, 16 ms, behind the machine, with a PulseAudio server asked for a buffer of its own that keeps
// the whole within 60 ms (see ask_sound_server_buffer). Opening, reopening and
// closing the device can block (an audio server that stalls, a file that waits for its
// reader), so a thread of its own does all of it and the machine never waits for it.
// Without a device the program plays on silently, says once on standard error why, and
// the device is tried again after a growing wait.
namespace sdl_host {

// SDL asks PulseAudio for a buffer as long as its own and lets the server lower its
// latency to match, and the server then wakes some 400 times a second, more than the
// whole game costs. libpulse takes the stream's buffer from PULSE_LATENCY_MSEC instead;
// a value the user set is kept. To be called before SDL or any other thread starts,
// since it changes the environment.
void ask_sound_server_buffer();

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
