#include "host/web/web_keyboard.h"

#include <emscripten.h>

#include "host/web/page_keys.h"
#include "host/web/web_host.h"
#include "pc/host_contract.h"

extern "C" EMSCRIPTEN_KEEPALIVE int page_key(const char* code, const char* key, int shift, int ctrl, int alt) {
    const web_host::PageKey read = web_host::page_key_strokes(code, key, shift != 0, ctrl != 0, alt != 0);
    if (read.volume_step != 0) {
        if (web_host::WebHost* host = web_host::running_host()) host->change_volume(read.volume_step);
    }
    for (const pc::KeyStroke& stroke : read.strokes) pc::press_key(stroke.character, stroke.scan_code);
    return read.kept ? 1 : 0;
}
