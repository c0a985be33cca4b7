#pragma once
#include <cstdint>

// What the host asks of the page (host/web/page/page.js), which owns the canvas, the
// sound, the gamepads and the start screen.
extern "C" {

// Whether the page is hidden (another tab, a locked phone).
int page_hidden();
// Whether the canvas changed size since the last call.
int canvas_resized();
// The canvas's size in device pixels.
void canvas_size(int* width, int* height);
// Draws a frame of 0xRRGGBB pixels: enlarged by whole numbers, then smoothed to its place
// in the canvas, black bars around it. Only the frame's pixels in the changed rectangle
// (changed_x, changed_y, changed_width, changed_height) differ from the frame drawn last.
void canvas_draw(const uint32_t* pixels, int width, int height, int x, int y, int picture_width, int picture_height,
                 int scale_x, int scale_y, int changed_x, int changed_y, int changed_width, int changed_height);
// The first connected gamepad with the standard layout: its left stick (from -1 to 1)
// and its buttons (bit 0 A, 1 B, 2 up, 3 down, 4 left, 5 right, 6 Start,
// 7 Back). False without one.
int gamepad_state(float* x, float* y, int* buttons);
// The page's title (the browser's tab or window).
void page_title(const char* title);
// Where the program waits now (pc::WaitingPoint), told when it changes.
void page_waiting(int point);
// The controls that act there (web_host::controls_json), told when they change.
void page_controls(const char* json);
// Whether the machine is paused, told when it changes: the page's buttons take the
// keyboard's focus only while it is.
void page_paused(int paused);
// The host's words over the picture ("volume 6 of 10", "Paused"); empty hides them.
void page_indicator(const char* text);
// The number an older page kept in the browser's local storage for the volume, as written
// there (any size), or -1 where none is kept.
double page_saved_volume();
// The settings kept in the browser's local storage, one a line, into buffer with its
// terminating zero; false where none are kept or they do not fit.
int page_saved_settings(char* buffer, int size);
// Keeps the settings text for the next load, in place of an older page's volume.
void page_save_settings(const char* text);
// Keeps the running journal in the browser's storage, to go on from after the tab was
// killed; the programs' normal end clears it.
void page_keep_journal(const char* bytes, int size);
void page_clear_journal();
// Keeps the rest the play-time limit called for (its record's `size` bytes), until a
// parent's gesture on the page.
void page_keep_rest(const char* record, int size);
// Hands the flight so far to the player as a file to keep (a download).
void page_keep_flight(const char* bytes, int size);
// A replay's check (host_shared::ReplayCheck's report), for the page's tests.
void page_replay_check(const char* report);
// The programs ended with this exit code: the page shows the end screen and returns once
// the player has asked to play again, with the data file fetched anew.
void programs_ended(int code);
}
