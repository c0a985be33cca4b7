#include "host/sdl/audio_device.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>

#include "host/sdl/alsa_messages.h"

namespace sdl_host {

namespace {

using Clock = std::chrono::steady_clock;

// After a failed try the wait doubles from the first to the last, and stays there.
constexpr std::chrono::milliseconds first_retry_wait{1000};
constexpr std::chrono::milliseconds last_retry_wait{5000};
// A device lost sooner than this after its opening counts as one more failed try; one
// that played longer is tried again at once.
constexpr std::chrono::seconds healthy_time{10};
// A try that takes longer than this is said to get no answer.
constexpr std::chrono::seconds answer_wait{2};
// How long the end of the program waits for a try to answer, and then for the device to
// close, before it goes on without them.
constexpr std::chrono::milliseconds close_wait{200};

// The real-time loop hands the machine's writes on before it sleeps, so they are known
// up to real time but for the moment the machine's thread takes to wake: the sound keeps
// a buffer and this much behind the machine.
constexpr speaker::Nanoseconds lag_margin = 5'000'000;

Clock::duration retry_wait(int failures) {
    if (failures <= 0) return Clock::duration::zero();
    return std::min<Clock::duration>(first_retry_wait * (1 << std::min(failures - 1, 8)), last_retry_wait);
}

}  // namespace

// 40 ms: the server then holds some 36 ms of sound on average and wakes about 200 times a
// second, and the sound comes some 56 ms after the picture.
void ask_sound_server_buffer() { setenv("PULSE_LATENCY_MSEC", "40", 0); }

// What the device thread, the thread of each try and SDL's audio thread share with the
// machine's thread. It lives as long as the last of them, which may outlive the
// AudioDevice when a try or a close never finishes.
struct AudioDevice::Link : std::enable_shared_from_this<AudioDevice::Link> {
    std::mutex mutex;
    std::condition_variable wake;
    speaker::SpeakerStream* stream;  // null once the AudioDevice is gone
    bool stop = false;
    bool added = false;    // a device was added: try at once
    bool removed = false;  // a device was removed: see whether it was this one
    bool finished = false;
    std::atomic<bool> open{false};
    // A try: its thread opens the device, or says why it cannot.
    bool trying = false;
    bool subsystem = false;
    SDL_AudioDeviceID tried = 0;
    std::string failure;
    bool said = false;

    explicit Link(speaker::SpeakerStream& s) : stream(&s) {}

    static void SDLCALL fill(void* link, Uint8* bytes, int length);
    void run();
    void try_open();
    void no_sound(std::unique_lock<std::mutex>& lock, const std::string& why);
};

void SDLCALL AudioDevice::Link::fill(void* link, Uint8* bytes, int length) {
    Link& self = *static_cast<Link*>(link);
    std::lock_guard lock(self.mutex);
    if (self.stream == nullptr) {
        std::fill(bytes, bytes + length, Uint8(0));
        return;
    }
    self.stream->fill(reinterpret_cast<float*>(bytes), size_t(length) / sizeof(float));
}

// Once in a run: there is no sound, and why.
void AudioDevice::Link::no_sound(std::unique_lock<std::mutex>& lock, const std::string& why) {
    if (said) return;
    said = true;
    lock.unlock();
    std::cerr << "Sunny Jet: no sound: " << why << "; the game plays on silently and tries the device again now and then\n";
    lock.lock();
}

// A try's own thread, which may block for ever in SDL. A device opened after the
// program's end is closed again.
void AudioDevice::Link::try_open() {
    std::string why;
    if (!subsystem) {
        silence_alsa_messages();
        subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec have{};
    if (subsystem) {
        SDL_AudioSpec want{};
        want.freq = speaker::SpeakerSound::sample_rate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = buffer_samples;
        want.callback = &Link::fill;
        want.userdata = this;
        device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device == 0) why = std::string("the sound device cannot be opened (SDL: ") + SDL_GetError() + ")";
    std::unique_lock lock(mutex);
    if (device != 0 && stream != nullptr) {
        stream->set_target_lag(speaker::Nanoseconds(have.samples) * 1'000'000'000 / speaker::SpeakerSound::sample_rate + lag_margin);
        lock.unlock();
        SDL_PauseAudioDevice(device, 0);
        lock.lock();
    }
    if (device != 0 && stop) {
        lock.unlock();
        SDL_CloseAudioDevice(device);
        lock.lock();
        device = 0;
    }
    tried = device;
    failure = why;
    trying = false;
    wake.notify_all();
}

// The device thread: starts each try and waits for it, saying so where it takes long;
// waits while the device plays; and after a failure or a loss tries again after a
// growing wait. SDL is called with the mutex free, so that SDL's audio thread can always
// take it.
void AudioDevice::Link::run() {
    SDL_AudioDeviceID device = 0;
    int failures = 0;
    std::unique_lock lock(mutex);
    while (!stop) {
        trying = true;
        std::thread([link = shared_from_this()] { link->try_open(); }).detach();
        if (!wake.wait_for(lock, answer_wait, [&] { return stop || !trying; })) no_sound(lock, "the sound device does not answer");
        wake.wait(lock, [&] { return stop || !trying; });
        if (trying) break;
        device = tried;
        if (device == 0) {
            no_sound(lock, failure);
            ++failures;
        } else {
            open = true;
            const Clock::time_point opened = Clock::now();
            bool lost = false;
            while (!stop && !lost) {
                wake.wait(lock, [&] { return stop || removed; });
                removed = false;
                lock.unlock();
                lost = SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
                lock.lock();
            }
            if (!lost) break;
            open = false;
            lock.unlock();
            SDL_CloseAudioDevice(device);
            lock.lock();
            device = 0;
            no_sound(lock, "the sound device stopped working");
            failures = Clock::now() - opened < healthy_time ? failures + 1 : 0;
        }
        added = false;
        wake.wait_for(lock, retry_wait(failures), [&] { return stop || added; });
    }
    // A try still running is given a moment to answer (it closes what it opened), so that
    // the end of a program that stops at once never leaves SDL_Quit racing a device's
    // opening; one that does not answer keeps SDL's audio as it is, and SDL_Quit ends it.
    wake.wait_for(lock, close_wait, [&] { return !trying; });
    const bool quit = !trying && subsystem;
    lock.unlock();
    if (device != 0) SDL_CloseAudioDevice(device);
    if (quit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    lock.lock();
    open = false;
    finished = true;
    wake.notify_all();
}

AudioDevice::AudioDevice(speaker::SpeakerStream& stream)
    : stream_(stream), link_(std::make_shared<Link>(stream)) {
    worker_ = std::thread([link = link_] { link->run(); });
}

// The sound fades out before the device goes, so that closing the window never cuts a
// tone off with a click; the fade takes a few milliseconds. A device that does not
// close in time is left to its thread, which then feeds it silence.
AudioDevice::~AudioDevice() {
    stream_.pause(true);
    for (int wait = 0; open() && !stream_.faded_out() && wait < 100; ++wait) SDL_Delay(1);
    std::unique_lock lock(link_->mutex);
    link_->stop = true;
    link_->wake.notify_all();
    const bool finished = link_->wake.wait_for(lock, 2 * close_wait, [&] { return link_->finished; });
    link_->stream = nullptr;
    lock.unlock();
    if (finished) {
        worker_.join();
    } else {
        worker_.detach();
    }
}

bool AudioDevice::open() const { return link_->open; }

void AudioDevice::handle(const SDL_Event& event) {
    if (event.type != SDL_AUDIODEVICEADDED && event.type != SDL_AUDIODEVICEREMOVED) return;
    if (event.adevice.iscapture != 0) return;
    std::lock_guard lock(link_->mutex);
    (event.type == SDL_AUDIODEVICEADDED ? link_->added : link_->removed) = true;
    link_->wake.notify_all();
}

}  // namespace sdl_host
