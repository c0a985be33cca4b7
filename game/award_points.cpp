#include "game/award_points.h"

#include <algorithm>

#include "game/game_state.h"
#include "graphics/screen_copies.h"
#include "graphics/text.h"
#include "system/speaker.h"

namespace game {

namespace {

constexpr int16_t gauge_right_x = 226;
constexpr int16_t gauge_top = 151;
constexpr int16_t gauge_bottom = 159;
constexpr int32_t highest_score = 65535;

}  // namespace

void toggle_gauge_step(int16_t step) { gauge_line(int16_t(gauge_right_x - step), gauge_top, gauge_bottom); }

void award_points(int16_t count, int16_t amount) {
    set_text_style(0xFFFF, 0, 0);
    gauge_colour = 0xFFFF;
    // The divisor walks in 16 bits: a positive amount lowers the pitch step by step.
    uint16_t tone = 7000;
    const uint16_t step = uint16_t(100 * amount);
    GameState& g = game_state;
    for (int16_t i = 0; i < count; ++i) {
        // Deliberate change: the sum is formed in 32 bits and held within 0..65535, the five
        // digits shown, so a score past 32767 neither wraps negative nor to a wrong value;
        // it stops at 65535.
        g.score = uint16_t(std::clamp(int32_t(g.score) + amount, int32_t(0), highest_score));
        draw_number(39, 183, g.score);
        tone = uint16_t(tone + step);
        beep(tone, 1, 5000, 500);
        if (amount >= 0) {
            --g.fuel_used;
            if (g.fuel_used < 0) {
                g.fuel_used = 0;
            } else {
                toggle_gauge_step(g.fuel_used);
            }
        }
    }
}

}  // namespace game
