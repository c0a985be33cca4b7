#include "host/sdl/monitor.h"

#include <SDL_opengl.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "host/sdl/jet_icon.h"

namespace sdl_host {

namespace {

constexpr int frame_height = 200;

void set_icon(SDL_Window* window) {
    constexpr int size = 64;
    std::vector<uint32_t> pixels = jet_icon_pixels(size);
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
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = get_string != nullptr ? reinterpret_cast<const char*>(get_string(GL_RENDERER)) : nullptr;
    return name != nullptr && (std::strstr(name, "llvmpipe") != nullptr || std::strstr(name, "softpipe") != nullptr);
}

// No vsync: the host paces itself against the machine's clock, and a present that
// waited for the display would hold the machine up.
SDL_Renderer* create_renderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // A GL emulated on the CPU costs several times what SDL's own software renderer does
    // for the same picture, drawn straight into the window's memory; a renderer the user
    // asked for is kept.
    if (renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && draws_with_cpu_gl(renderer)) {
        SDL_DestroyRenderer(renderer);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

Monitor::Monitor() {
    SDL_DisplayMode desktop{};
    const WindowSize size =
        SDL_GetDesktopDisplayMode(0, &desktop) == 0 ? default_window_size(desktop.w, desktop.h) : WindowSize{960, 720};
    window_ = SDL_CreateWindow("Sunny Jet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 240);
    set_icon(window_);
    renderer_ = create_renderer(window_);
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
    }
    software_ = draws_on_cpu();
    shown_.width = 320;
    shown_.height = frame_height;
    shown_.pixels.assign(size_t(320 * frame_height), 0);
    present();
}

Monitor::~Monitor() {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
    if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
    if (source_ != nullptr) SDL_DestroyTexture(source_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

int Monitor::refresh_rate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Monitor::show(const pc::Frame& frame) {
    shown_ = frame;
    present();
}

void Monitor::redraw() { present(); }

void Monitor::toggle_fullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Borderless at the desktop's resolution; SDL gives the window its old size back.
    SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    present();
}

bool Monitor::draws_on_cpu() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Monitor::present() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);  // real pixels on a high-DPI screen
    const PictureLayout layout = picture_layout(width, height, shown_.width, frame_height);
    const SDL_Rect picture{layout.x, layout.y, layout.width, layout.height};
    SDL_Texture* shown = software_ ? picture_on_cpu(layout) : picture_on_renderer(layout);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    if (software_) {
        // Only the bars: clearing the whole window first would write every pixel twice.
        const SDL_Rect bars[] = {{0, 0, width, layout.y},
                                 {0, layout.y + layout.height, width, height - layout.y - layout.height},
                                 {0, layout.y, layout.x, layout.height},
                                 {layout.x + layout.width, layout.y, width - layout.x - layout.width, layout.height}};
        for (const SDL_Rect& bar : bars) {
            if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
        }
    } else {
        SDL_RenderClear(renderer_);
    }
    if (shown != nullptr) SDL_RenderCopy(renderer_, shown, nullptr, &picture);
    SDL_RenderPresent(renderer_);
}

// The software renderer would smooth the whole picture at every present; drawing it here
// redraws and uploads only the rows whose scan lines changed.
SDL_Texture* Monitor::picture_on_cpu(const PictureLayout& layout) {
    if (picture_ == nullptr || sharp_.width() != layout.width || sharp_.height() != layout.height) {
        if (picture_ != nullptr) SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, layout.width, layout.height);
        sharp_ = SharpPicture{};  // a new texture holds nothing yet
        if (picture_ == nullptr) return nullptr;
    }
    const RowSpan rows = sharp_.update(shown_, layout);
    if (rows.end > rows.first) {
        const SDL_Rect band{0, rows.first, layout.width, rows.end - rows.first};
        SDL_UpdateTexture(picture_, &band, sharp_.row(rows.first), layout.width * 4);
    }
    return picture_;
}

SDL_Texture* Monitor::picture_on_renderer(const PictureLayout& layout) {
    if (source_ == nullptr || source_width_ != shown_.width) {
        if (source_ != nullptr) SDL_DestroyTexture(source_);
        source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, shown_.width, frame_height);
        if (source_ == nullptr) return nullptr;
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
        source_width_ = shown_.width;
    }
    SDL_UpdateTexture(source_, nullptr, shown_.pixels.data(), shown_.width * 4);

    const int scaled_width = shown_.width * layout.scale_x, scaled_height = frame_height * layout.scale_y;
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
    SDL_SetRenderTarget(renderer_, nullptr);
    return scaled_;
}

}  // namespace sdl_host
