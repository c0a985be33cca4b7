#pragma once

// ALSA, the sound library under SDL on Linux, writes its own lines to standard error for
// every device it fails to open, and the audio device is tried again now and then.
namespace sdl_host {

// From now on ALSA's own error lines are dropped; the audio device says once, in its own
// line, why there is no sound (SDL's error carries ALSA's reason).
void silence_alsa_messages();

}  // namespace sdl_host
