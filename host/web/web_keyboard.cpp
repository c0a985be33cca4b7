#include "host/web/web_keyboard.h"

#include <emscripten.h>

#include "host/web/page_keys.h"
#include "host/web/web_host.h"

// The page's events come while the machine sleeps: they are queued for the host, which
// applies them at its next turn.
extern "C" EMSCRIPTEN_KEEPALIVE int page_key(const char* code, const char* key, int shift, int ctrl, int alt, int repeat) {
    web_host::WebHost* host = web_host::running_host();
    if (host == nullptr) return 0;
    host_shared::HostEvent event = web_host::page_key_down(code, key, shift != 0, ctrl != 0, alt != 0, repeat != 0);
    // Deliberate change: while paused, Tab is the page's, which moves its focus among its
    // buttons; in flight it stays fast-forward.
    if (host->paused() && host_shared::host_key(event.press) == host_shared::HostKey::fast_forward) return 0;
    const bool kept = host->paused() || web_host::page_keeps(event);
    host->queue(std::move(event));
    return kept ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void page_key_up(const char* code) {
    web_host::WebHost* host = web_host::running_host();
    if (host != nullptr) host->queue({.kind = host_shared::HostEvent::Kind::key_up, .press = web_host::page_key_press(code, "")});
}

// Text of any length, as a paste or an input method commits it: the characters go into
// the keyboard buffer until it is full, and the rest are lost, as on a PC.
extern "C" EMSCRIPTEN_KEEPALIVE void page_text(const char* text) {
    web_host::WebHost* host = web_host::running_host();
    if (host != nullptr) host->queue({.kind = host_shared::HostEvent::Kind::text, .text = text});
}
