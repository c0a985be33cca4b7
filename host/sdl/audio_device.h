#pragma once
#include <SDL.h>

#include "host/speaker/speaker_stream.h"

// The loudspeaker: SDL's default audio device at 48 kHz, mono float, 512-sample
// buffers, fed from the speaker stream in SDL's audio thread. Without a device the
// program plays on silently; a device that goes away is replaced by the default one
// as soon as one is there.
namespace sdl_host {

class AudioDevice {
public:
    static constexpr int buffer_samples = 512;

    explicit AudioDevice(speaker::SpeakerStream& stream);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    void handle(const SDL_Event& event);
    bool open() const { return device_ != 0; }

private:
    void try_open();
    void close();
    static void SDLCALL fill(void* stream, Uint8* bytes, int length);

    speaker::SpeakerStream& stream_;
    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace sdl_host
