#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/sdl/picture_layout.h"
#include "host/sdl/sharp_picture.h"
#include "pc/cga_display.h"

// The CGA monitor: a resizable window titled "Sunny Jet" that shows the machine's
// frames at 4:3 with sharp pixels, and goes fullscreen and back on request.
namespace sdl_host {

class Monitor {
public:
    Monitor();
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void show(const pc::Frame& frame);
    // Draws the last frame again, after the window was resized or uncovered.
    void redraw();
    void toggle_fullscreen();
    uint32_t window_id() const { return SDL_GetWindowID(window_); }
    // How often the display shows a new picture.
    int refresh_rate() const;

private:
    void present();
    bool draws_on_cpu() const;
    SDL_Texture* picture_on_cpu(const PictureLayout& layout);
    SDL_Texture* picture_on_renderer(const PictureLayout& layout);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;          // SDL's software renderer: the picture is drawn here
    SharpPicture sharp_;
    SDL_Texture* picture_ = nullptr;  // the picture at its size in the window
    SDL_Texture* source_ = nullptr;  // the frame as the CGA made it
    SDL_Texture* scaled_ = nullptr;  // enlarged by whole numbers, then smoothed onto the window
    int source_width_ = 0;
    int scaled_width_ = 0, scaled_height_ = 0;
    pc::Frame shown_;
};

}  // namespace sdl_host
