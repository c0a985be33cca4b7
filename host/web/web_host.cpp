#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "host/web/page_bridge.h"
#include "host/web/web_audio.h"
#include "pc/host_contract.h"

namespace web_host {

namespace {

constexpr auto frame_period = std::chrono::microseconds(1'000'000 / 60);
// Running behind, the program still gives the page a turn this often, so that it keeps
// drawing and hearing keys.
constexpr auto longest_turn = std::chrono::milliseconds(20);

WebHost* running = nullptr;

}  // namespace

WebHost* running_host() { return running; }

WebHost::WebHost() : pacing_(pc::virtual_now(), Clock::now()), next_frame_(Clock::now()), last_yield_(Clock::now()) {
    stream_.set_master_gain(volume_.gain());
    attach_speaker(&stream_);
    pc::attach_host(this);
    running = this;
    show_title(Clock::now());
}

WebHost::~WebHost() {
    running = nullptr;
    pc::attach_host(nullptr);
    attach_speaker(nullptr);
}

void WebHost::change_volume(int change) {
    volume_.change(change, Clock::now());
    stream_.set_master_gain(volume_.gain());
    show_title(Clock::now());
}

void WebHost::show_title(Clock::time_point now) {
    std::string title = volume_.title(now);
    if (title == title_) return;
    title_ = std::move(title);
    page_title(title_.c_str());
}

// A hidden page stops the machine's clock, and the sound with it.
void WebHost::wait_while_hidden(pc::Nanoseconds now) {
    stream_.pause(true);
    while (page_hidden()) emscripten_sleep(200);
    stream_.pause(false);
    pacing_.restart(now, Clock::now());
    monitor_.redraw();
}

void WebHost::show_last_frame() {
    if (display_.changed()) monitor_.show(pc::render_display());
}

pc::Nanoseconds WebHost::sync(pc::Nanoseconds now) {
    const Clock::duration ahead = pacing_.wait_for_what_shows(now, Clock::now());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(ahead).count();
    if (ms > 0 || Clock::now() - last_yield_ > longest_turn) {
        emscripten_sleep(unsigned(ms));
        last_yield_ = Clock::now();
    }
    if (page_hidden()) wait_while_hidden(now);

    stream_.add(pc::take_port_writes(), now);

    // Frames are taken here, between the program's requests, so none is half drawn.
    const Clock::time_point real_now = Clock::now();
    if (real_now >= next_frame_) {
        gamepad_.update();
        show_title(real_now);
        if (display_.changed()) {
            monitor_.show(pc::render_display());
        } else if (canvas_resized()) {
            monitor_.redraw();
        }
        next_frame_ = std::max(next_frame_ + std::chrono::duration_cast<Clock::duration>(frame_period), real_now);
    }
    return now + sync_interval;
}

}  // namespace web_host
