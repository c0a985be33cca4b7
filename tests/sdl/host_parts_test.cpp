#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "host/sdl/data_directory.h"
#include "host/sdl/keyboard.h"
#include "host/sdl/sharp_picture.h"
#include "host/shared/picture_layout.h"
#include "pc/ports.h"

namespace pc {
void PrintTo(const KeyStroke& k, std::ostream* out) { *out << "{" << int(k.character) << ", " << int(k.scan_code) << "}"; }
}  // namespace pc

namespace {

using pc::KeyStroke;

// What a key press with no text of its own gives the machine, as SDL names the key.
std::optional<KeyStroke> stroke_of(SDL_Keycode key, uint16_t modifiers) {
    const auto strokes = host_shared::key_strokes(sdl_host::key_press(key, modifiers), sdl_host::shift_of(modifiers), "");
    if (strokes.empty()) return std::nullopt;
    return strokes.front();
}

TEST(Keyboard, KeyPressesAsAUsPcGivesThemToDos) {
    struct Case {
        SDL_Keycode key;
        uint16_t modifiers;
        std::optional<KeyStroke> expected;
    };
    const std::optional<KeyStroke> text{};  // the character comes as text instead, or the host keeps the key
    for (const Case& c : {
             Case{SDLK_RETURN, KMOD_NONE, KeyStroke{13, 0x1C}},     Case{SDLK_RETURN, KMOD_LCTRL, KeyStroke{10, 0x1C}},
             Case{SDLK_KP_ENTER, KMOD_NUM, KeyStroke{13, 0x1C}},    Case{SDLK_ESCAPE, KMOD_NONE, KeyStroke{27, 0x01}},
             Case{SDLK_BACKSPACE, KMOD_NONE, KeyStroke{8, 0x0E}},   Case{SDLK_BACKSPACE, KMOD_RCTRL, KeyStroke{0x7F, 0x0E}},
             Case{SDLK_TAB, KMOD_NONE, text},                       Case{SDLK_a, KMOD_NONE, text},
             Case{SDLK_c, KMOD_LCTRL, KeyStroke{3, 0}},             Case{SDLK_a, KMOD_LCTRL, KeyStroke{1, 0}},
             Case{SDLK_z, KMOD_RCTRL, KeyStroke{26, 0}},            Case{SDLK_q, KMOD_LALT, KeyStroke{0, 0x10}},
             Case{SDLK_a, KMOD_LALT, KeyStroke{0, 0x1E}},           Case{SDLK_m, KMOD_RALT, KeyStroke{0, 0x32}},
             Case{SDLK_1, KMOD_LALT, KeyStroke{0, 0x78}},           Case{SDLK_UP, KMOD_NONE, KeyStroke{0, 72}},
             Case{SDLK_DOWN, KMOD_NONE, KeyStroke{0, 80}},          Case{SDLK_LEFT, KMOD_LSHIFT, KeyStroke{0, 75}},
             Case{SDLK_RIGHT, KMOD_NONE, KeyStroke{0, 77}},         Case{SDLK_UP, KMOD_LCTRL, KeyStroke{0, 0x8D}},
             Case{SDLK_F1, KMOD_NONE, KeyStroke{0, 59}},            Case{SDLK_F2, KMOD_NONE, KeyStroke{0, 60}},
             Case{SDLK_F1, KMOD_LSHIFT, KeyStroke{0, 0x54}},        Case{SDLK_F5, KMOD_LALT, KeyStroke{0, 108}},
             Case{SDLK_F11, KMOD_NONE, KeyStroke{0, 0x85}},         Case{SDLK_HOME, KMOD_NONE, KeyStroke{0, 0x47}},
             Case{SDLK_END, KMOD_NONE, KeyStroke{0, 0x4F}},         Case{SDLK_PAGEUP, KMOD_NONE, KeyStroke{0, 73}},
             Case{SDLK_PAGEDOWN, KMOD_NONE, KeyStroke{0, 0x51}},    Case{SDLK_INSERT, KMOD_NONE, KeyStroke{0, 0x52}},
             Case{SDLK_DELETE, KMOD_NONE, KeyStroke{0, 0x53}},
             // The keypad: navigation with NumLock off, digits (as text) with it on or with Shift.
             Case{SDLK_KP_8, KMOD_NONE, KeyStroke{0, 72}},          Case{SDLK_KP_4, KMOD_NONE, KeyStroke{0, 75}},
             Case{SDLK_KP_6, KMOD_NONE, KeyStroke{0, 77}},          Case{SDLK_KP_2, KMOD_NONE, KeyStroke{0, 80}},
             Case{SDLK_KP_5, KMOD_NONE, KeyStroke{0, 0x4C}},        Case{SDLK_KP_0, KMOD_NONE, KeyStroke{0, 0x52}},
             Case{SDLK_KP_PERIOD, KMOD_NONE, KeyStroke{0, 0x53}},   Case{SDLK_KP_9, KMOD_NONE, KeyStroke{0, 73}},
             Case{SDLK_KP_8, KMOD_NUM, text},                       Case{SDLK_KP_8, KMOD_LSHIFT, text},
             Case{SDLK_KP_8, uint16_t(KMOD_NUM | KMOD_LSHIFT), KeyStroke{0, 72}},
         }) {
        EXPECT_EQ(stroke_of(c.key, c.modifiers), c.expected) << SDL_GetKeyName(c.key) << " " << c.modifiers;
    }
}

TEST(Keyboard, TextGivesThePrintableCharactersUnlessAltIsHeld) {
    const auto characters = [](const char* text, uint16_t modifiers) {
        std::string typed;
        for (const KeyStroke& k : host_shared::typed_strokes(text, sdl_host::shift_of(modifiers))) typed += char(k.character);
        return typed;
    };
    EXPECT_EQ(characters("a", KMOD_NONE), "a");
    EXPECT_EQ(characters("Z;8 ~", KMOD_LSHIFT), "Z;8 ~");
    EXPECT_EQ(characters("H\xC3\xA9!", KMOD_NONE), "H!");  // no character outside 20h-7Eh
    EXPECT_EQ(characters("8", KMOD_NUM), "8");
    EXPECT_EQ(characters("q", KMOD_LALT), "");
    EXPECT_EQ(characters("@", uint16_t(KMOD_RALT | KMOD_MODE)), "@");  // AltGr is not Alt
}

TEST(Keyboard, AltEnterBelongsToTheHost) {
    EXPECT_TRUE(sdl_host::is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(sdl_host::is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_RALT));
    EXPECT_FALSE(sdl_host::is_fullscreen_toggle(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(sdl_host::is_fullscreen_toggle(SDLK_a, KMOD_LALT));
}

// The keys the host keeps from the programs; and a pause ends with a key that types
// something or moves something, not with the Shift or Alt held for the next one.
TEST(Keyboard, TheHostsKeysAndTheModifiersThatTypeNothing) {
    using host_shared::HostKey;
    const std::pair<SDL_Keycode, HostKey> cases[] = {
        {SDLK_F8, HostKey::quieter},      {SDLK_F9, HostKey::louder},        {SDLK_PAUSE, HostKey::pause},
        {SDLK_TAB, HostKey::fast_forward}, {SDLK_LSHIFT, HostKey::modifier}, {SDLK_RSHIFT, HostKey::modifier},
        {SDLK_LCTRL, HostKey::modifier},  {SDLK_RALT, HostKey::modifier},    {SDLK_LGUI, HostKey::modifier},
        {SDLK_CAPSLOCK, HostKey::modifier}, {SDLK_NUMLOCKCLEAR, HostKey::modifier}, {SDLK_a, HostKey::other},
        {SDLK_SPACE, HostKey::other},     {SDLK_RETURN, HostKey::other},     {SDLK_ESCAPE, HostKey::other},
        {SDLK_UP, HostKey::other},        {SDLK_F1, HostKey::other},         {SDLK_F10, HostKey::settings},
        {SDLK_F12, HostKey::keep_flight},
        {SDLK_KP_8, HostKey::other},
    };
    for (const auto& [key, kept] : cases) {
        for (const uint16_t modifiers : {KMOD_NONE, KMOD_LSHIFT, KMOD_LCTRL, KMOD_LALT}) {
            EXPECT_EQ(host_shared::host_key(sdl_host::key_press(key, modifiers)), kept) << SDL_GetKeyName(key) << " " << modifiers;
        }
    }
}

// What SDL's software renderer shows: the frame enlarged by whole numbers into a target
// texture, which the renderer then smooths onto the picture.
std::vector<uint32_t> smoothed_by_sdl(const pc::Frame& frame, const host_shared::PictureLayout& layout) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    SDL_Texture* source = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    SDL_Texture* enlarged = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                              frame.width * layout.scale_x, frame.height * layout.scale_y);
    SDL_SetTextureScaleMode(source, SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(enlarged, SDL_ScaleModeLinear);
    SDL_UpdateTexture(source, nullptr, frame.pixels.data(), frame.width * 4);
    SDL_SetRenderTarget(renderer, enlarged);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, enlarged, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < layout.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch);
        pixels.insert(pixels.end(), row, row + layout.width);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(picture);
    return pixels;
}

// Draws a change into a picture that holds SDL's picture of the frame before where SDL's
// differs now, and poison where it does not, so that a pixel drawn outside the rectangles
// reported shows. "" when every pixel is SDL's or was neither drawn nor due to change,
// and every pixel drawn is inside them. `shown` is SDL's picture of the frame before.
std::string draw_and_compare(sdl_host::SharpPicture& sharp, const pc::Frame& frame, const host_shared::PictureLayout& layout,
                             const std::vector<pc::LineSpan>& changed, std::vector<uint32_t>& picture,
                             std::vector<SDL_Rect>& drawn, std::vector<uint32_t>& shown) {
    constexpr uint32_t poison = 0xFF00FF01;
    const std::vector<uint32_t> expected = smoothed_by_sdl(frame, layout);
    std::vector<bool> due(picture.size());
    for (size_t i = 0; i < picture.size(); ++i) {
        due[i] = shown[i] != expected[i];
        picture[i] = due[i] ? shown[i] : poison;
    }
    shown = expected;
    const std::vector<uint32_t> before = picture;
    drawn = sharp.draw(frame, layout, changed, picture.data(), layout.width * 4);
    std::vector<bool> inside(picture.size());
    for (const auto& rect : drawn) {
        // In window pixels, inside the picture's place.
        if (rect.x < layout.x || rect.y < layout.y || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > layout.x + layout.width ||
            rect.y + rect.h > layout.y + layout.height) {
            return "a rectangle outside the picture's place in the window: " + std::to_string(rect.x) + "," + std::to_string(rect.y) +
                   " " + std::to_string(rect.w) + "x" + std::to_string(rect.h);
        }
        for (int y = rect.y - layout.y; y < rect.y - layout.y + rect.h; ++y) {
            for (int x = rect.x - layout.x; x < rect.x - layout.x + rect.w; ++x) inside[size_t(y * layout.width + x)] = true;
        }
    }
    size_t count = 0, first = 0;
    for (size_t i = picture.size(); i-- > 0;) {
        const bool kept = picture[i] == before[i] && !due[i];
        const bool right = inside[i] ? picture[i] == expected[i] || kept : kept;
        if (!right) ++count, first = i;
    }
    if (count == 0) return "";
    char text[200];
    std::snprintf(text, sizeof text, "%zu pixels wrong, the first at %zu,%zu (%s the rectangles drawn): %06X, expected %06X",
                  count, first % size_t(layout.width), first / size_t(layout.width), inside[first] ? "inside" : "outside",
                  picture[first], inside[first] ? expected[first] : before[first]);
    return text;
}

TEST(SharpPicture, SameAsSdlsSmoothingAndDrawsOnlyWhatChangesReach) {
    std::mt19937 random(7);
    for (const auto& [window_width, window_height, frame_width] : std::vector<std::tuple<int, int, int>>{
             {1024, 768, 320}, {960, 720, 320}, {1280, 1024, 320}, {320, 240, 320}, {641, 481, 320},
             {1920, 1080, 320}, {1366, 768, 640}, {1280, 960, 640}, {400, 1000, 320},
             {800, 600, 320}}) {  // three whole rows a scan line, none smoothed
        SCOPED_TRACE(std::to_string(window_width) + "x" + std::to_string(window_height) + " from " + std::to_string(frame_width));
        const auto layout = host_shared::picture_layout(window_width, window_height, frame_width, 200);
        pc::Frame frame{frame_width, 200, std::vector<uint32_t>(size_t(frame_width * 200))};
        for (uint32_t& pixel : frame.pixels) pixel = random() & 0xFFFFFF;
        sdl_host::SharpPicture sharp;
        std::vector<uint32_t> picture(size_t(layout.width * layout.height));
        std::vector<SDL_Rect> drawn;
        std::vector<pc::LineSpan> changed;
        std::vector<uint32_t> shown(picture.size(), 0xFFFFFFFF);  // no picture yet
        EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "") << "a new layout draws all";

        EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "");
        EXPECT_TRUE(drawn.empty()) << "nothing changed, nothing drawn";

        // A box of 70 bytes by 112 scan lines changes, as the play field does in flight,
        // two frames running; every scan line at its two ends and at one pixel between.
        const int left = 20 * frame_width / 320, right = 300 * frame_width / 320;
        for (int step = 0; step < 2; ++step) {
            changed.clear();
            for (int y = 24; y < 136; ++y) {
                for (int x : {left, left + 1 + int(random() % unsigned(right - left - 2)), right - 1}) {
                    frame.pixels[size_t(y * frame_width + x)] ^= 0x5A3C0F;
                }
                changed.push_back({y, {left, right}});
            }
            EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "") << "frame " << step;
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_GE(drawn[0].x - layout.x, (left - 1) * layout.width / frame_width);
            EXPECT_LE(drawn[0].x - layout.x + drawn[0].w, (right + 1) * layout.width / frame_width + 1);
            EXPECT_GE(drawn[0].y - layout.y, 23 * layout.height / 200);
            EXPECT_LE(drawn[0].y - layout.y + drawn[0].h, 137 * layout.height / 200 + 1);
        }

        // The corners, where the smoothing holds the edge, and two lines apart.
        frame.pixels[0] ^= 0xFFFFFF;
        frame.pixels.back() ^= 0x808080;
        frame.pixels[size_t(100 * frame_width + 150)] ^= 0x102030;
        frame.pixels[size_t(101 * frame_width + 10)] ^= 0x302010;
        changed = {{0, {0, 1}}, {100, {150, 151}}, {101, {10, 11}}, {199, {frame_width - 1, frame_width}}};
        EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "");
        EXPECT_TRUE(drawn.size() == 3 || drawn.size() == 4) << drawn.size() << " rectangles: the top corner, the two lines (apart or "
                                                                                  "together), the bottom corner";

        // One pixel, two frames running: nothing of the frame before may stay.
        changed = {{100, {150, 151}}};
        for (int step = 0; step < 2; ++step) {
            frame.pixels[size_t(100 * frame_width + 150)] ^= 0x0F0F0F;
            EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "") << "frame " << step;
        }

        // Two runs on a scan line, given in either order: what lies between is not drawn.
        changed = {{60, {200, 202}}, {60, {20, 22}}};
        frame.pixels[size_t(60 * frame_width + 21)] ^= 0x112233;
        frame.pixels[size_t(60 * frame_width + 200)] ^= 0x332211;
        EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "");
        const size_t between = size_t(60 * layout.height / 200) * size_t(layout.width) + size_t(110 * layout.width / frame_width);
        EXPECT_EQ(picture[between], 0xFF00FF01u) << "a picture pixel between the runs was drawn";

        // Two columns of change far apart, over 40 scan lines: what lies between is not sent.
        changed.clear();
        for (int y = 60; y < 100; ++y) {
            for (int x : {20, 200}) {
                frame.pixels[size_t(y * frame_width + x)] ^= 0x0A0B0C;
                changed.push_back({y, {x, x + 2}});
            }
        }
        EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "");
        const auto sent = [&](int x, int y) {
            return std::any_of(drawn.begin(), drawn.end(), [&](const SDL_Rect& rect) {
                return x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
            });
        };
        EXPECT_FALSE(sent(layout.x + 110 * layout.width / frame_width, layout.y + 80 * layout.height / 200))
            << "a picture pixel between the columns is sent";

        // A column of change over 20 scan lines, then one far to its right below it: the
        // upper one's rectangle is not widened over what lies beside it.
        changed.clear();
        for (int y = 100; y < 140; ++y) {
            const int x = y < 120 ? 20 : 250;
            frame.pixels[size_t(y * frame_width + x)] ^= 0x0C0B0A;
            changed.push_back({y, {x, x + 2}});
        }
        EXPECT_EQ(draw_and_compare(sharp, frame, layout, changed, picture, drawn, shown), "");
        EXPECT_FALSE(sent(layout.x + 135 * layout.width / frame_width, layout.y + 110 * layout.height / 200))
            << "a picture pixel beside the upper column is sent";
    }
}

// The data file is found in the current directory, beside the executable, in the build
// directory above bin/ or in the installed data directory, in that order; anything of its
// name counts, so that a damaged one is refused rather than passed over. Every place is
// named once, in order, wherever it is found.
TEST(DataDirectory, CurrentDirectoryThenBesideTheExecutableThenInstalled) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("data_directory_test_" + std::to_string(::getpid()));
    const fs::path elsewhere = root / "elsewhere", bin = root / "prefix" / "bin", share = root / "prefix" / "share" / "sunny-jet";
    struct Case {
        const char* name;
        std::vector<fs::path> holding;
        bool a_directory_here;
        std::optional<fs::path> found;
    };
    for (const Case& c : {Case{"current directory first", {elsewhere, bin, share}, false, "."},
                          Case{"a directory of that name here", {bin}, true, "."},
                          Case{"beside the executable", {bin, root / "prefix", share}, false, bin},
                          Case{"the build directory above bin/", {root / "prefix", share}, false, root / "prefix"},
                          Case{"installed", {share}, false, share},
                          Case{"nowhere", {}, false, std::nullopt}}) {
        fs::remove_all(root);
        for (const fs::path& directory : {elsewhere, bin, share}) fs::create_directories(directory);
        for (const fs::path& directory : c.holding) std::ofstream(directory / "KPX_AIRD.DB") << "data";
        if (c.a_directory_here) fs::create_directory(elsewhere / "KPX_AIRD.DB");
        const fs::path was = fs::current_path();
        fs::current_path(elsewhere);
        const sdl_host::DataDirectory place = sdl_host::find_data_directory("KPX_AIRD.DB", bin.string() + "/", "../share/sunny-jet");
        fs::current_path(was);
        EXPECT_EQ(place.found, c.found ? std::optional<std::string>(c.found->string()) : std::nullopt) << c.name;
        const std::optional<fs::path> shown = c.found == fs::path(".") ? elsewhere : c.found;
        EXPECT_EQ(place.found_place, shown ? std::optional<std::string>(shown->string()) : std::nullopt) << c.name;
        EXPECT_EQ(place.places,
                  (std::vector<std::string>{elsewhere.string(), bin.string(), (root / "prefix").string(), share.string()}))
            << c.name;
    }
    fs::remove_all(root);
}

// A place whose name is longer than a path may be (4096 bytes) cannot be looked in: it
// is reported so, never as a place without the file. The current directory is looked in
// as ".", which serves however long its name.
TEST(DataDirectory, PlacesThatCannotBeLookedInAreNotCalledEmpty) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("data_directory_deep_" + std::to_string(::getpid()));
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(elsewhere);
    const fs::path was = fs::current_path();
    // Made a step at a time, each step's name short enough.
    fs::current_path(root);
    fs::path deep = root;
    const std::string step(250, 'd');
    for (int i = 0; i < 20; ++i) {
        fs::create_directory(step);
        fs::current_path(step);
        deep /= step;
    }
    std::ofstream("KPX_AIRD.DB") << "data";
    ASSERT_GT(deep.string().size(), 4096u);

    const sdl_host::DataDirectory here = sdl_host::find_data_directory("KPX_AIRD.DB", deep.string() + "/", "../share/sunny-jet");
    fs::current_path(elsewhere);
    const sdl_host::DataDirectory beside = sdl_host::find_data_directory("KPX_AIRD.DB", deep.string() + "/", "../share/sunny-jet");
    fs::current_path(was);
    std::error_code error;
    fs::remove_all(root, error);
    EXPECT_FALSE(error) << "the deep directory removed: " << error.message();

    EXPECT_EQ(here.found, std::optional<std::string>(".")) << "in a current directory of a long name";
    EXPECT_TRUE(here.looked_in.empty());
    EXPECT_TRUE(here.not_searched.empty());
    EXPECT_EQ(beside.found, std::nullopt);
    EXPECT_TRUE(beside.looked_in == std::vector<std::string>{elsewhere.string()}) << "only the current directory is without it";
    const std::string too_long = " (" + std::make_error_code(std::errc::filename_too_long).message() + ")";
    ASSERT_EQ(beside.not_searched.size(), 3u) << "beside the executable, above it and installed";
    EXPECT_TRUE(beside.not_searched[0] == deep.string() + too_long) << "beside the executable first";
    for (const std::string& place : beside.not_searched) EXPECT_TRUE(place.ends_with(too_long)) << place.substr(0, 80);
}

// What a search that found nothing says: the places without the file on one line, each
// place that could not be looked in on its own; a name past the length asked for keeps
// its start and its end, so that the reason at its end still shows.
TEST(DataDirectory, TheReportNamesEveryPlaceShortenedOnlyWhereAsked) {
    const std::string deep = "/" + std::string(150, 'd') + "/bin (File name too long)";
    sdl_host::DataDirectory place;
    place.looked_in = {"/here", "/usr/share"};
    place.not_searched = {"/locked (Permission denied)", deep};
    EXPECT_EQ(sdl_host::search_report(place),
              (std::vector<std::string>{"KPX_AIRD.DB is in none of these places: /here /usr/share",
                                        "KPX_AIRD.DB could not be looked for in /locked (Permission denied)",
                                        "KPX_AIRD.DB could not be looked for in " + deep}));
    const std::vector<std::string> shown = sdl_host::search_report(place, 40);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "KPX_AIRD.DB is in none of these places: /here /usr/share");
    EXPECT_EQ(shown[2], "KPX_AIRD.DB could not be looked for in " + deep.substr(0, 18) + "..." + deep.substr(deep.size() - 19));
    EXPECT_TRUE(sdl_host::search_report(sdl_host::DataDirectory{}).empty());
}

}  // namespace
