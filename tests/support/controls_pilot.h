#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/shared/controls.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"

// Whole runs of a program answered only through the controls that host/shared shows
// where it waits, with the waiting points a host could see noted in order.
namespace test_support {

using pc::WaitingPoint;
using Points = std::vector<WaitingPoint>;

// A headless host that looks at the waiting point every tenth of a millisecond of
// virtual time, far more often than a host shows a frame, and at every keyboard poll,
// and notes every change.
class WaitingRecorder : public headless::HeadlessHost {
public:
    using HeadlessHost::HeadlessHost;

    static constexpr pc::Nanoseconds look_interval = 100'000;

    pc::Nanoseconds sync(pc::Nanoseconds now) override {
        const pc::Nanoseconds next = HeadlessHost::sync(now);
        look();
        return std::min(next, now + look_interval);
    }

    void console_input() override {
        look();
        HeadlessHost::console_input();
    }

    Points points;

private:
    void look() {
        const WaitingPoint point = pc::waiting().point;
        if (points.empty() || points.back() != point) points.push_back(point);
    }
};

// A control to use where the program waits: its words, or a character the field takes.
struct Answer {
    WaitingPoint point;
    std::string_view words;
};

// What the pilot found at a poll where it answered.
struct Answered {
    WaitingPoint point;
    host_shared::Controls controls;
};

// At every keyboard poll with no key waiting: takes the script's next answer where the
// program waits at its point, or in flight asks `steer` for a control's words (nothing
// to press none), and presses that control's keys as a player's keys reach the machine.
// A poll where nothing is declared is a waiting point the programs do not tell.
class ControlsPilot {
public:
    ControlsPilot(headless::HeadlessHost& host, std::deque<Answer> script, std::function<std::string_view()> steer = {})
        : script_(std::move(script)), steer_(std::move(steer)) {
        host.on_every_poll([this] { poll(); });
    }

    std::vector<Answered> answered;
    int polls_at_nothing = 0;
    bool script_done() const { return script_.empty(); }

private:
    void poll() {
        if (pc::keys_waiting() != 0) return;
        const pc::Waiting waiting = pc::waiting();
        if (waiting.point == WaitingPoint::none) {
            ++polls_at_nothing;
            return;
        }
        const host_shared::Controls controls = host_shared::controls_at(waiting);
        std::string_view words;
        if (!script_.empty() && script_.front().point == waiting.point) {
            words = script_.front().words;
            script_.pop_front();
            answered.push_back({waiting.point, controls});
        } else if (waiting.point == WaitingPoint::flight && steer_) {
            words = steer_();
        }
        if (!words.empty()) press(controls, words);
    }

    static void press(const host_shared::Controls& controls, std::string_view words) {
        if (words.size() == 1 && controls.typed.find(words) != std::string_view::npos) {
            for (const pc::KeyStroke& key : pc::text_strokes(words)) pc::press_key(key.character, key.scan_code);
            return;
        }
        for (const host_shared::Control& control : controls.controls) {
            if (control.words != words) continue;
            for (const pc::KeyStroke& key : control.keys) pc::press_key(key.character, key.scan_code);
            return;
        }
        ADD_FAILURE() << "no control \"" << words << "\" where the program waits";
    }

    std::deque<Answer> script_;
    std::function<std::string_view()> steer_;
};

}  // namespace test_support
