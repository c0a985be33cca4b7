#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/shared/picture_layout.h"
#include "host/shared/real_time_host.h"
#include "host/shared/words_picture.h"
#include "host/sdl/sharp_picture.h"
#include "pc/host_contract.h"

// The CGA monitor: a resizable window titled "Sunny Jet" that shows what the CGA shows
// at 4:3 with sharp pixels, and goes fullscreen and back on request.
namespace sdl_host {

class Monitor {
public:
    // Shows `frame`, which the real-time loop keeps.
    explicit Monitor(const pc::Frame& frame);
    ~Monitor();
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Draws again what changed of the frame, and only that.
    void show(const host_shared::FrameChange& change);
    // Draws the picture again whole, after the window was resized or uncovered.
    void redraw();
    void toggle_fullscreen();
    // The window's title, set only when it changes.
    void set_title(const std::string& title);
    // The host's words over the picture's top left corner, or none for an empty text.
    void set_words(const std::string& words);
    // The gamepad's picker centred over the bottom of the picture, or none for an empty
    // picture.
    void set_picker(const host_shared::WordsPicture& picker);
    uint32_t window_id() const { return SDL_GetWindowID(window_); }
    // How often the display shows a new picture.
    int refresh_rate() const;

private:
    void present();
    void present_in_window_memory();
    void present_with_renderer();
    // The frame enlarged by whole numbers, for the renderer to smooth onto the window.
    SDL_Texture* enlarged_picture(const host_shared::PictureLayout& layout);
    void change_all();
    // Where the words and the picker go over a picture laid out so; empty without them.
    SDL_Rect words_place(const host_shared::PictureLayout& layout) const;
    SDL_Rect picker_place(const host_shared::PictureLayout& layout) const;
    // Makes the picture a surface (and a texture where a renderer draws), freeing what
    // they held; none for an empty picture.
    void set_overlay(const host_shared::WordsPicture& picture, SDL_Surface*& surface, SDL_Texture*& texture);

    SDL_Window* window_ = nullptr;
    std::string title_;
    std::string words_;
    SDL_Surface* words_surface_ = nullptr;  // the words a pixel a font pixel, or none
    SDL_Texture* words_texture_ = nullptr;
    SDL_Surface* picker_surface_ = nullptr;  // the picker a pixel a font pixel, or none
    SDL_Texture* picker_texture_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // null: drawn on the CPU into the window's memory
    const pc::Frame& frame_;            // what the CGA shows
    std::vector<pc::LineSpan> changed_;  // the frame pixels not yet on the screen
    SharpPicture sharp_;
    SDL_Surface* surface_ = nullptr;  // the window's memory that sharp_ was drawn into
    int surface_width_ = 0, surface_height_ = 0;
    std::vector<uint32_t> converted_;  // the picture, where the window's pixels are not 0xRRGGBB
    std::vector<SDL_Rect> sent_;
    bool redraw_all_ = false;
    SDL_Texture* source_ = nullptr;  // the frame as the CGA made it
    SDL_Texture* scaled_ = nullptr;  // enlarged by whole numbers, then smoothed onto the window
    int source_width_ = 0;
    int scaled_width_ = 0, scaled_height_ = 0;
};

}  // namespace sdl_host
