#pragma once

// The keyboard of a US PC as DOS function 06h reads it, from the page's key events: the
// browser's key code (the key's place) and key value (what it types), with Shift, Ctrl
// and Alt. The touch buttons and the device's own keyboard come the same way.
//
// Queues the key for the host; returns whether the page keeps the event from
// the browser (arrows scroll, Backspace and F1 leave the page).
// F8, F9, Pause and Tab (fast-forward while held) are the host's.
extern "C" int page_key(const char* code, const char* key, int shift, int ctrl, int alt, int repeat);
// A key let go: ends fast-forward.
extern "C" void page_key_up(const char* code);
// Typed text of any length into the buffer, up to what it holds.
extern "C" void page_text(const char* text);
