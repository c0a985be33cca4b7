/*
 * Carries the host's calls across to the page's JavaScript: the EM_JS bodies run as JavaScript and
 * forward to Module.page, except for the title, which goes straight to the document. Numbers pass
 * as they are, while pointers arrive as byte offsets into the wasm memory, so text is decoded with
 * UTF8ToString and results are written back through the HEAP views. The end screen alone is
 * asynchronous and suspends the program until the page's promise resolves.
 */
#include "host/web/page_bridge.h"

#include <emscripten.h>

EM_JS(int, page_hidden, (), { return Module.page.hidden() ? 1 : 0; });
EM_JS(int, canvas_resized, (), { return Module.page.takeResize() ? 1 : 0; });
// HEAP32 is indexed in 4-byte words, so >> 2 turns byte address 4096 into index 1024.
EM_JS(void, canvas_size, (int* width, int* height), {
    const size = Module.page.canvasSize();
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
});
// subarray gives a view of the frame, not a copy, so the page reads the program's own pixels.
EM_JS(void, canvas_draw,
      (const uint32_t* pixels, int width, int height, int x, int y, int picture_width, int picture_height, int scale_x,
       int scale_y, int changed_x, int changed_y, int changed_width, int changed_height),
      {
          Module.page.draw(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height,
                           {x : x, y : y, width : picture_width, height : picture_height, scaleX : scale_x, scaleY : scale_y},
                           {x : changed_x, y : changed_y, width : changed_width, height : changed_height});
      });
// Without a pad the outputs are left untouched, so a caller that reads them anyway must have set
// them first.
EM_JS(int, gamepad_state, (float* x, float* y, int* buttons), {
    const pad = Module.page.gamepad();
    if (!pad) return 0;
    HEAPF32[x >> 2] = pad.x;
    HEAPF32[y >> 2] = pad.y;
    HEAP32[buttons >> 2] = pad.buttons;
    return 1;
});
EM_JS(void, page_title, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, page_indicator, (const char* text), { Module.page.indicate(UTF8ToString(text)); });
EM_JS(void, page_paused, (int paused), { Module.page.paused(paused !== 0); });
EM_JS(void, page_waiting, (int point), { Module.page.waiting(point); });
EM_JS(void, page_controls, (const char* json), { Module.page.controls(JSON.parse(UTF8ToString(json))); });
EM_JS(double, page_saved_volume, (), { return Module.page.savedVolume(); });
// lengthBytesUTF8 leaves out the terminating zero, so a 4096-byte buffer takes at most 4095 bytes
// of text.
EM_JS(int, page_saved_settings, (char* buffer, int size), {
    const text = Module.page.savedSettings();
    if (text === null || lengthBytesUTF8(text) >= size) return 0;
    stringToUTF8(text, buffer, size);
    return 1;
});
EM_JS(void, page_save_settings, (const char* text), { Module.page.saveSettings(UTF8ToString(text)); });
EM_JS(void, page_keep_journal, (const char* bytes, int size), { Module.page.keepJournal(HEAPU8.subarray(bytes, bytes + size)); });
EM_JS(void, page_clear_journal, (), { Module.page.keepJournal(null); });
EM_JS(void, page_keep_rest, (const char* record, int size), { Module.page.keepRest(UTF8ToString(record, size)); });
// slice copies the bytes, so later changes to the wasm memory do not reach what the page was
// given.
EM_JS(void, page_keep_flight, (const char* bytes, int size), { Module.page.keepFlight(HEAPU8.slice(bytes, bytes + size)); });
EM_JS(void, page_replay_check, (const char* report), { Module.page.replayChecked(UTF8ToString(report)); });

// Declared only here: an asynchronous import must not be declared without its import name.
EM_ASYNC_JS(void, page_end_screen, (int code), { await Module.page.ended(code); });

void programs_ended(int code) { page_end_screen(code); }
