#include "host/sdl/monitor.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <string>

#include "host/images/jet_icon.h"
#include "host/speaker/master_volume.h"

namespace sdl_host {

namespace {

constexpr int frame_height = 200;

// The surface only points at the pixels, so the vector has to outlive it. Without a surface the
// window simply keeps its default icon.
void set_icon(SDL_Window* window) {
    constexpr int size = 64;
    std::vector<uint32_t> pixels = host_images::jet_icon_pixels(size);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// Whether the renderer's OpenGL draws on the CPU (Mesa's llvmpipe or softpipe, as in a
// virtual machine or under Xvfb).
bool draws_with_cpu_gl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return false;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Fetched through SDL at run time, so this code needs no direct call into a GL library. If the
    // function or the name cannot be had, the answer is false and the renderer stays.
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get_string != nullptr ? reinterpret_cast<const char*>(get_string(GL_RENDERER)) : nullptr;
    return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr);
}

// Whether the computer has a GPU to draw with: a render node under /dev/dri. Without
// one, OpenGL could only draw on the CPU, and trying it would load Mesa's software
// driver and LLVM (some 70 MB) for nothing.
bool has_render_device() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) return true;
    }
    return false;
}

// No vsync: the host paces itself against the machine's clock, and a present that
// waited for the display would hold the machine up. Null where the picture is best drawn
// straight into the window's memory: where SDL would only draw on the CPU anyway.
SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A GL emulated on the CPU costs several times more; a renderer the user asked for is
    // kept.
    if (renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && draws_with_cpu_gl(renderer)) {
        // The renderer has to go before the window's surface is used: SDL does not allow both on
        // one window.
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    // Second try without demanding acceleration. If that yields SDL's software renderer, it is
    // dropped below in favour of the window's memory.
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, 0);
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

}  // namespace

Monitor::Monitor(const pc::Frame& frame) : coloured_(frame) {
    SDL_DisplayMode desktop{};
    const host_shared::WindowSize size =
        SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? host_shared::default_window_size(desktop.w, desktop.h) : host_shared::WindowSize{960, 720};
    title_ = speaker::window_title();
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    set_icon(window_);
    // A renderer the user asked for is tried on any computer. GL drivers cannot be
    // unloaded once tried (a new window, which unloads SDL's GL, leaves Mesa's driver and
    // LLVM mapped), so the choice is made before trying.
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr || has_render_device()) renderer_ = create_renderer(window_);
    if (renderer_ == nullptr) {
        // The window's memory itself, not a GL framebuffer emulated on the CPU.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_GetWindowSurface(window_) == nullptr) {
            SDL_DestroyWindow(window_);
            throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        }
    }
    change_all();
    present();
}

Monitor::~Monitor() {
    release(words_);
    release(note_);
    release(picker_);
    release(settings_);
    if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
    if (source_ != nullptr) SDL_DestroyTexture(source_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int Monitor::refresh_rate() const {
    SDL_DisplayMode mode{};
    // SDL reports a rate of 0 when it does not know it; 60 stands in then, so callers get a
    // positive number.
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Monitor::show(const host_shared::FrameChange& change) {
    using Extent = host_shared::FrameChange::Extent;
    if (change.extent == Extent::none) return;
    if (coloured_.update(change.extent == Extent::whole, change.lines)) {
        change_all();
    } else {
        changed_.insert(changed_.end(), change.lines.begin(), change.lines.end());
    }
    present();
}

void Monitor::redraw() {
    redraw_all_ = true;
    change_all();
    present();
}

void Monitor::set_colours(host_shared::ColourSet set) {
    coloured_.set_colours(set);
    redraw();
}

void Monitor::change_all() {
    changed_.clear();
    for (int line = 0; line < frame_.height; ++line) changed_.push_back({line, {0, frame_.width}});
}

void Monitor::set_title(const std::string& title) {
    if (title == title_) return;
    title_ = title;
    SDL_SetWindowTitle(window_, title_.c_str());
}

void Monitor::set_words(const std::string& words) {
    if (words != words_.text) set(words_, words, host_shared::words_picture(words));
}

// As many letters as fit across the narrowest picture (a font pixel a scan line, 4:3),
// inside the words' margins and border.
void Monitor::set_note(const std::string& note) {
    if (note != note_.text) set(note_, note, host_shared::words_picture(note, 31));
}

void Monitor::set_picker(const host_shared::WordsPicture& picker) { set(picker_, {}, picker); }

void Monitor::set_settings(const host_shared::WordsPicture& settings) { set(settings_, {}, settings); }

std::array<std::pair<Monitor::Words*, Monitor::Corner>, 4> Monitor::laid_words() {
    return {std::pair{&words_, Corner::top_left}, std::pair{&note_, Corner::bottom_left},
            std::pair{&picker_, Corner::bottom_middle}, std::pair{&settings_, Corner::middle}};
}

void Monitor::set(Words& words, const std::string& text, const host_shared::WordsPicture& picture) {
    release(words);
    words.text = text;
    if (!picture.pixels.empty()) {
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
                                                               picture.width * 4, SDL_PIXELFORMAT_RGB888);
        if (from != nullptr) words.surface = SDL_DuplicateSurface(from);
        SDL_FreeSurface(from);
    }
    if (renderer_ != nullptr && words.surface != nullptr) {
        words.texture = SDL_CreateTextureFromSurface(renderer_, words.surface);
        if (words.texture != nullptr) SDL_SetTextureScaleMode(words.texture, SDL_ScaleModeNearest);
    }
    // What the overlay covered, or covers now, is drawn again.
    redraw();
}

void Monitor::release(Words& words) {
    if (words.texture != nullptr) SDL_DestroyTexture(words.texture);
    if (words.surface != nullptr) SDL_FreeSurface(words.surface);
    words = {};
}

// A font pixel as large as a CGA scan line is tall on the screen, a little in from the
// picture's corner.
SDL_Rect Monitor::place(const Words& words, const host_shared::PictureLayout& layout, Corner corner) {
    if (words.surface == nullptr) return {};
    const int size = std::max(1, layout.height / frame_height);
    const int width = words.surface->w * size, height = words.surface->h * size;
    const bool centred = corner == Corner::bottom_middle || corner == Corner::middle;
    const int x = centred ? layout.x + (layout.width - width) / 2 : layout.x + 4 * size;
    const int y = corner == Corner::top_left ? layout.y + 4 * size
                  : corner == Corner::middle ? layout.y + (layout.height - height) / 2
                                             : layout.y + layout.height - 4 * size - height;
    return {x, y, width, height};
}

void Monitor::toggle_fullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Borderless at the desktop's resolution; SDL gives the window its old size back.
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    redraw();
}

void Monitor::present() {
    if (renderer_ == nullptr) {
        present_in_window_memory();
    } else {
        present_with_renderer();
    }
}

// Only the window pixels that changed frame pixels reach are drawn and sent to the screen.
void Monitor::present_in_window_memory() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // a new one after a resize
    if (surface == nullptr) return;
    const host_shared::PictureLayout layout = host_shared::picture_layout(surface->w, surface->h, frame_.width, frame_.height);
    const bool all = redraw_all_ || surface != surface_ || surface->w != surface_width_ || surface->h != surface_height_;
    if (all) {
        redraw_all_ = false;
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        surface_ = surface;
        surface_width_ = surface->w;
        surface_height_ = surface->h;
        change_all();
    }
    // Drawn straight into the window's memory where it holds 0xRRGGBB pixels.
    const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
    uint32_t* target = nullptr;
    ptrdiff_t pitch = 0;
    if (direct) {
        target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + layout.y * surface->pitch + layout.x * 4);
        pitch = surface->pitch;
    } else {
        converted_.resize(size_t(layout.width) * size_t(layout.height));
        target = converted_.data();
        pitch = layout.width * 4;
    }
    const std::vector<SDL_Rect>& drawn = sharp_.draw(frame_, layout, changed_, target, pitch);
    if (!direct) {
        for (const SDL_Rect& rect : drawn) {
            const auto* from = reinterpret_cast<const uint8_t*>(converted_.data() + size_t(rect.y - layout.y) * size_t(layout.width) +
                                                                size_t(rect.x - layout.x));
            auto* to = static_cast<uint8_t*>(surface->pixels) + rect.y * surface->pitch + rect.x * surface->format->BytesPerPixel;
            SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGB888, from, int(pitch), surface->format->format, to, surface->pitch);
        }
    }
    sent_.assign(drawn.begin(), drawn.end());
    changed_.clear();
    for (const auto& [words, corner] : laid_words()) {
        SDL_Rect where = place(*words, layout, corner);
        if (words->surface != nullptr && SDL_BlitScaled(words->surface, nullptr, surface, &where) == 0) sent_.push_back(where);
    }
    if (all) {
        SDL_UpdateWindowSurface(window_);
    } else if (!sent_.empty()) {
        SDL_UpdateWindowSurfaceRects(window_, sent_.data(), int(sent_.size()));
    }
}

void Monitor::present_with_renderer() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);  // real pixels on a high-DPI screen
    const host_shared::PictureLayout layout = host_shared::picture_layout(width, height, frame_.width, frame_height);
    const SDL_Rect picture{layout.x, layout.y, layout.width, layout.height};
    SDL_Texture* shown = enlarged_picture(layout);
    changed_.clear();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (shown != nullptr) SDL_RenderCopy(renderer_, shown, nullptr, &picture);
    for (const auto& [words, corner] : laid_words()) {
        const SDL_Rect where = place(*words, layout, corner);
        if (words->texture != nullptr) SDL_RenderCopy(renderer_, words->texture, nullptr, &where);
    }
    SDL_RenderPresent(renderer_);
}

SDL_Texture* Monitor::enlarged_picture(const host_shared::PictureLayout& layout) {
    // A new texture holds nothing of the frame, so every line is marked for upload.
    if (source_ == nullptr || source_width_ != frame_.width) {
        if (source_ != nullptr) SDL_DestroyTexture(source_);
        source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_height);
        if (source_ == nullptr) return nullptr;
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
        source_width_ = frame_.width;
        change_all();
    }
    // Only the scan lines that changed go up to the GPU.
    if (!changed_.empty()) {
        const auto [top, bottom] = std::minmax_element(changed_.begin(), changed_.end(),
                                                       [](const pc::LineSpan& a, const pc::LineSpan& b) { return a.line < b.line; });
        const SDL_Rect lines{0, top->line, frame_.width, bottom->line + 1 - top->line};
        SDL_UpdateTexture(source_, &lines, frame_.pixels.data() + size_t(top->line) * size_t(frame_.width), frame_.width * 4);
    }

    // At 320 by 200 with both scales 3 this is 960 by 600. Whole factors keep the CGA pixels equal
    // in size, so the linear stretch to the final size softens only their edges.
    const int scaled_width = frame_.width * layout.scale_x, scaled_height = frame_height * layout.scale_y;
    if (SDL_RenderTargetSupported(renderer_) && (scaled_ == nullptr || scaled_width != scaled_width_ || scaled_height != scaled_height_)) {
        if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, scaled_width, scaled_height);
        if (scaled_ != nullptr) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
        scaled_width_ = scaled_width;
        scaled_height_ = scaled_height;
    }
    const bool enlarged = scaled_ != nullptr && SDL_SetRenderTarget(renderer_, scaled_) == 0;
    if (!enlarged) return source_;  // without render targets only enlarged, not smoothed
    SDL_RenderCopy(renderer_, source_, nullptr, nullptr);
    // Drawing goes back to the window; otherwise the caller's clear and copies would land in
    // scaled_.
    SDL_SetRenderTarget(renderer_, nullptr);
    return scaled_;
}

}  // namespace sdl_host
