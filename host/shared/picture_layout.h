#pragma once

// Where the monitor's 4:3 picture goes in a window, and how it is scaled sharply: the
// source is first enlarged by a whole number on each axis, and only the remainder is
// smoothed, so that every CGA pixel keeps the same size.
namespace host_shared {

struct PictureLayout {
    int x, y, width, height;  // the picture inside the drawable, black bars around it
    int scale_x, scale_y;     // the whole-number enlargement before smoothing
};

PictureLayout picture_layout(int drawable_width, int drawable_height, int source_width, int source_height);

struct WindowSize {
    int width, height;
};
// Large by default: about three quarters of the desktop's height, at 4:3.
WindowSize default_window_size(int desktop_width, int desktop_height);

}  // namespace host_shared
