#pragma once
#include "host/speaker/speaker_stream.h"

// The loudspeaker: the page's Web Audio worklet (48 kHz, mono), or its script processor
// where the browser has no worklets, asks for samples with speaker_fill whenever it needs
// them; the samples come from the speaker stream.
namespace web_host {

// The stream to play, or none (silence).
void attach_speaker(speaker::SpeakerStream* stream);

}  // namespace web_host

extern "C" void speaker_fill(float* out, int count);
