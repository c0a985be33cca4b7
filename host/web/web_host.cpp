#include "host/web/web_host.h"

#include "host/shared/rest_record.h"

#include <emscripten.h>

#include "host/web/page_bridge.h"
#include "host/web/page_controls.h"
#include "host/web/page_settings.h"
#include "host/web/web_audio.h"
#include "pc/host_contract.h"

namespace web_host {

namespace {

// Running behind, the program still gives the page a turn this often, so that it keeps
// drawing and hearing keys.
constexpr auto longest_turn = std::chrono::milliseconds(20);

// While stopped, the host looks this often whether the page queued an event.
constexpr auto event_look = std::chrono::milliseconds(10);

WebHost* running = nullptr;

}  // namespace

WebHost* running_host() { return running; }

WebHost::WebHost() : last_turn_(Clock::now()) {
    apply_settings(kept_settings());
    attach_speaker(&speaker());
    running = this;
}

WebHost::~WebHost() {
    running = nullptr;
    attach_speaker(nullptr);
}

// The page's keys are queued while the browser has its turn; here the host makes sure it
// gets one, applies the settings chosen on the page meanwhile, reads whether the page is
// hidden and the gamepad, and tells the page where the program waits, whether it is
// paused and the controls that act there.
void WebHost::take_events() {
    using Kind = host_shared::HostEvent::Kind;
    if (Clock::now() - last_turn_ > longest_turn) sleep(Clock::duration::zero());
    if (chosen_) {
        apply_settings(*chosen_);
        chosen_.reset();
    }
    const bool hidden = page_hidden() != 0;
    if (hidden != hidden_) queue({.kind = hidden ? Kind::hidden : Kind::shown});
    hidden_ = hidden;
    if (auto pad = gamepad_.reading()) queue(std::move(*pad));
    const pc::WaitingPoint point = pc::waiting().point;
    if (waiting_ != point) page_waiting(int(point));
    waiting_ = point;
    if (paused() != told_paused_) page_paused(paused() ? 1 : 0);
    told_paused_ = paused();
    host_shared::Controls controls = host_shared::controls_at(pc::waiting());
    if (controls == controls_ && shown_controls_) return;
    controls_ = std::move(controls);
    shown_controls_ = true;
    page_controls(controls_json(controls_).c_str());
}

void WebHost::sleep(Clock::duration how_long) {
    emscripten_sleep(unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(how_long).count()));
    last_turn_ = Clock::now();
}

// The page queues its events while the host sleeps: short sleeps see one at once, so that
// the key that ends a pause ends it then.
void WebHost::wait_for_events(Clock::duration longest) {
    const Clock::time_point until = Clock::now() + longest;
    while (!events_waiting() && Clock::now() < until) sleep(event_look);
}

void WebHost::present(const host_shared::FrameChange& change) {
    if (change.extent != host_shared::FrameChange::Extent::none) {
        monitor_.show(change);
    } else if (canvas_resized()) {
        monitor_.redraw();
    }
}

const pc::Frame& WebHost::show_last_picture() {
    refresh();
    draw_picture(monitor_.last_picture());
    return monitor_.last_picture();
}

void WebHost::show_words(const std::string& title, const std::string& indicator) {
    page_title(title.c_str());
    page_indicator(indicator.c_str());
}

void WebHost::keep_settings(const host_shared::SavedSettings& settings) { keep_settings_text(settings); }

void WebHost::show_colours(host_shared::ColourSet set) { monitor_.set_colours(set); }

void WebHost::keep_journal(const std::string& bytes) { page_keep_journal(bytes.data(), int(bytes.size())); }

// Host convenience: the rest is kept in the page's storage until a parent's gesture.
void WebHost::keep_rest() { page_keep_rest(host_shared::rest_record.data(), int(host_shared::rest_record.size())); }

std::string WebHost::keep_flight(const std::string& journal) {
    page_keep_flight(journal.data(), int(journal.size()));
    return "Flight kept";
}

void WebHost::show_picker(const std::optional<host_shared::PadPicker>& picker) {
    monitor_.set_picker(picker ? host_shared::picker_picture(*picker) : host_shared::WordsPicture{});
}

}  // namespace web_host
