#include "host/web/web_host.h"

#include <emscripten.h>

#include "host/web/page_bridge.h"
#include "host/web/web_audio.h"
#include "pc/host_contract.h"

namespace web_host {

namespace {

// Running behind, the program still gives the page a turn this often, so that it keeps
// drawing and hearing keys.
constexpr auto longest_turn = std::chrono::milliseconds(20);

WebHost* running = nullptr;

// The kept step where it is one the volume has, as the window takes its settings file's;
// anything else (99, 4294967297) gives the first volume.
int kept_volume() {
    const double step = page_saved_volume();
    return step >= 0 && step <= speaker::MasterVolume::top_step ? int(step) : speaker::MasterVolume::first_step;
}

}  // namespace

WebHost* running_host() { return running; }

WebHost::WebHost() : RealTimeHost(kept_volume()), last_turn_(Clock::now()) {
    attach_speaker(&speaker());
    running = this;
}

WebHost::~WebHost() {
    running = nullptr;
    attach_speaker(nullptr);
}

// The page's keys reach the machine while the browser has its turn; here the host only
// makes sure it gets one, and sees whether the page is hidden.
void WebHost::take_events() {
    if (Clock::now() - last_turn_ > longest_turn) sleep(Clock::duration::zero());
    set_hidden(page_hidden() != 0);
}

void WebHost::sleep(Clock::duration how_long) {
    emscripten_sleep(unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(how_long).count()));
    last_turn_ = Clock::now();
}

void WebHost::wait_for_events(Clock::duration longest) { sleep(longest); }

void WebHost::present(pc::DisplayWatch& display) {
    gamepad_.update();
    if (display.changed()) {
        monitor_.show(display);
    } else if (canvas_resized()) {
        monitor_.redraw();
    }
}

void WebHost::show_words(const std::string& title, const std::string& indicator) {
    page_title(title.c_str());
    page_indicator(indicator.c_str());
}

void WebHost::keep_volume(int step) { page_save_volume(step); }

}  // namespace web_host
