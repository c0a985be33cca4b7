#include "host/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

namespace web_host {

namespace {

speaker::SpeakerStream* playing = nullptr;

}  // namespace

void attach_speaker(speaker::SpeakerStream* stream) { playing = stream; }

}  // namespace web_host

extern "C" EMSCRIPTEN_KEEPALIVE void speaker_fill(float* out, int count) {
    if (web_host::playing == nullptr) {
        std::fill(out, out + count, 0.0f);
        return;
    }
    // The page asks for the same count every time: the stream keeps two such buffers
    // behind the machine.
    static size_t buffer = 0;
    if (size_t(count) != buffer) {
        buffer = size_t(count);
        web_host::playing->set_device_buffer(buffer);
    }
    web_host::playing->fill(out, size_t(count));
}
