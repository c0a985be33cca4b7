#include "host/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace sdl_host {

namespace {

void drop_alsa_message(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// SDL loads the same libasound.so.2 this program links, so the handler set here is the one
// SDL's ALSA driver reports through.
void silence_alsa_messages() { snd_lib_error_set_handler(&drop_alsa_message); }

}  // namespace sdl_host
