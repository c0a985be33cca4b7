#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"
#include "tests/game/screen_text.h"

// An autopilot that answers the game's questions and flies the plane from one airport to
// the next, for whole runs of the game from its start.
namespace game_test {

// A message box as it came up: its two lines, and the game's state at that moment.
struct BoxSeen {
    std::string line1;
    std::string line2;
    game::GameState state;
};

inline void press(const std::string& name) {
    const auto key = headless::key_by_name(name);
    if (!key) throw std::invalid_argument("unknown key name: " + name);
    pc::press_key(key->character, key->scan_code);
}

// Answers the game from what it shows, at every keyboard poll: types a form's keys when
// the form comes up, closes message boxes with ENTER, answers the menu, and in flight
// climbs to a cruising row, holds it, and descends to the ground row once the airport
// has come round (landing_armed). It steers with the letters H and P, which move the
// plane like the arrows but arrive in one poll. Triggers, tried first, let a test do
// something else at a moment of its choosing.
class Autopilot {
public:
    struct Trigger {
        std::function<bool()> when;
        std::vector<std::string> keys = {};
    };

    explicit Autopilot(headless::HeadlessHost& host) : host_(host) {
        host.on_every_poll([this] { poll(); });
    }

    std::deque<std::vector<std::string>> form_answers;
    std::deque<std::string> menu_answers;
    std::string box_key = "ENTER";
    std::deque<Trigger> triggers;
    int16_t cruise_y = 40;
    // After the first stop, stay on the ground until a touch-down past the airport
    // bumps the plane off it.
    bool roll_after_first_stop = false;

    std::vector<BoxSeen> boxes;
    // Flight polls so far, the state at the latest one, and the most fuel used at any.
    int flight_polls = 0;
    game::GameState last_flight{};
    int16_t highest_fuel_used = 0;
    int menus = 0;
    int forms = 0;

    // Forgets the boxes seen, so that a box that comes up at once again counts anew.
    void clear_boxes() {
        boxes.clear();
        in_box_ = false;
    }

private:
    // Its keys go by the players' input route, so that a journal being written keeps them.
    void press(const std::string& name) { host_.key_now(name); }

    void poll() {
        const game::GameState& g = game::game_state;
        const bool box = box_on_screen();
        const bool menu = !box && menu_on_screen();
        const bool form = !box && !menu && form_on_screen();
        if (box && !in_box_) boxes.push_back({box_line(30), box_line(55), g});
        if (menu && !in_menu_) ++menus;
        // A menu answer is taken once the menu has gone.
        if (!menu && in_menu_ && !menu_answers.empty()) menu_answers.pop_front();
        const bool new_form = form && !in_form_;
        if (new_form) ++forms;
        in_box_ = box;
        in_menu_ = menu;
        in_form_ = form;

        if (pc::keys_waiting() != 0) return;
        if (!triggers.empty() && triggers.front().when()) {
            for (const std::string& key : triggers.front().keys) press(key);
            triggers.pop_front();
            return;
        }
        // The waits of the box and the menu empty the type-ahead first, so their keys are
        // pressed at every poll; an entry field keeps what was typed ahead.
        if (box) {
            press(box_key);
        } else if (menu) {
            if (!menu_answers.empty()) press(menu_answers.front());
        } else if (form) {
            if (new_form && !form_answers.empty()) {
                for (const std::string& key : form_answers.front()) press(key);
                form_answers.pop_front();
            }
        } else if (g.passenger >= 0 && g.passenger < game::passenger_count) {
            fly();
        }
    }

    void fly() {
        const game::GameState& g = game::game_state;
        ++flight_polls;
        last_flight = g;
        highest_fuel_used = std::max(highest_fuel_used, g.fuel_used);
        if (roll_after_first_stop) {
            if (g.plane_y == 88) return;
            roll_after_first_stop = false;
        }
        const int16_t target = g.landing_armed == 1 ? int16_t(88) : cruise_y;
        if (g.plane_y > target) press("H");
        if (g.plane_y < target) press("P");
    }

    headless::HeadlessHost& host_;
    bool in_box_ = false;
    bool in_menu_ = false;
    bool in_form_ = false;
};

// A whole level 3 game: the form answered at once, the plane cruising through the
// scenery, where every frame costs fuel, from the first stop until the fuel runs out,
// then "N".
inline void fly_level3_game(Autopilot& pilot) {
    pilot.form_answers = {{"L", "E", "V", "E", "L", "ENTER", "3", "ENTER", "N", "ENTER"}};
    pilot.menu_answers = {"N"};
    pilot.cruise_y = 56;
}

}  // namespace game_test
