#include "host/web/web_keyboard.h"

#include <emscripten.h>

#include "host/web/page_keys.h"
#include "host/web/web_host.h"
#include "pc/host_contract.h"

extern "C" EMSCRIPTEN_KEEPALIVE int page_key(const char* code, const char* key, int shift, int ctrl, int alt, int repeat) {
    const web_host::PageKey read = web_host::page_key_strokes(code, key, shift != 0, ctrl != 0, alt != 0);
    web_host::WebHost* host = web_host::running_host();
    if (host != nullptr && host->key_down(read.host, repeat != 0)) return 1;
    for (const pc::KeyStroke& stroke : read.strokes) pc::press_key(stroke.character, stroke.scan_code);
    return read.kept ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void page_key_up(const char* code) {
    if (web_host::WebHost* host = web_host::running_host()) host->key_up(web_host::host_key(code));
}

// Text of any length, as a paste or an input method commits it: the characters go into
// the keyboard buffer until it is full, and the rest are lost, as on a PC.
extern "C" EMSCRIPTEN_KEEPALIVE void page_text(const char* text) {
    for (const pc::KeyStroke& stroke : pc::text_strokes(text)) {
        if (!pc::press_key(stroke.character, stroke.scan_code)) return;
    }
}
