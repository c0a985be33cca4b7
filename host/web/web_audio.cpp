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
    web_host::playing->fill(out, size_t(count));
}
