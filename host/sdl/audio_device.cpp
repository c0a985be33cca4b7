#include "host/sdl/audio_device.h"

namespace sdl_host {

AudioDevice::AudioDevice(speaker::SpeakerStream& stream) : stream_(stream) {
    subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    try_open();
}

// The sound fades out before the device goes, so that closing the window never cuts a
// tone off with a click; the fade takes a few milliseconds.
AudioDevice::~AudioDevice() {
    stream_.pause(true);
    for (int wait = 0; open() && !stream_.faded_out() && wait < 100; ++wait) SDL_Delay(1);
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::try_open() {
    if (!subsystem_ || device_ != 0) return;
    SDL_AudioSpec want{};
    want.freq = speaker::SpeakerSound::sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = buffer_samples;
    want.callback = &AudioDevice::fill;
    want.userdata = &stream_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return;
    stream_.set_device_buffer(have.samples);
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void AudioDevice::handle(const SDL_Event& event) {
    if (event.type == SDL_AUDIODEVICEREMOVED && event.adevice.iscapture == 0 && event.adevice.which == device_) {
        close();
        try_open();
    } else if (event.type == SDL_AUDIODEVICEADDED && event.adevice.iscapture == 0) {
        try_open();
    }
}

void SDLCALL AudioDevice::fill(void* stream, Uint8* bytes, int length) {
    static_cast<speaker::SpeakerStream*>(stream)->fill(reinterpret_cast<float*>(bytes), size_t(length) / sizeof(float));
}

}  // namespace sdl_host
