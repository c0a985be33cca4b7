#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/shared/coloured_frame.h"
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
    // Shows the picture in a colour set from now on (the CGA's own at first).
    void set_colours(host_shared::ColourSet set);
    // The window's title, set only when it changes.
    void set_title(const std::string& title);
    // The host's words over the picture's top left corner, or none for an empty text.
    void set_words(const std::string& words);
    // The host's note over the picture's bottom left corner, its lines broken to fit the
    // picture's width, or none for an empty text.
    void set_note(const std::string& note);
    // The gamepad's picker centred over the bottom of the picture, or none for an empty
    // picture.
    void set_picker(const host_shared::WordsPicture& picker);
    // The settings screen in the middle of the picture, or none for an empty picture.
    void set_settings(const host_shared::WordsPicture& settings);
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
    // Words the host lays over the picture, a pixel a font pixel.
    struct Words {
        std::string text;
        SDL_Surface* surface = nullptr;  // none without words
        SDL_Texture* texture = nullptr;
    };
    void set(Words& words, const std::string& text, const host_shared::WordsPicture& picture);
    static void release(Words& words);
    // Where the words go over a picture laid out so: at its top or its bottom left,
    // centred at its bottom (the picker) or in its middle (the settings screen); empty
    // without words.
    enum class Corner { top_left, bottom_left, bottom_middle, middle };
    static SDL_Rect place(const Words& words, const host_shared::PictureLayout& layout, Corner corner);
    // Every kind of words with its place, in the order they are drawn.
    std::array<std::pair<Words*, Corner>, 4> laid_words();

    SDL_Window* window_ = nullptr;
    std::string title_;
    Words words_, note_, picker_, settings_;
    SDL_Renderer* renderer_ = nullptr;  // null: drawn on the CPU into the window's memory
    host_shared::ColouredFrame coloured_;  // what the CGA shows, in the colour set
    const pc::Frame& frame_ = coloured_.picture();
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
