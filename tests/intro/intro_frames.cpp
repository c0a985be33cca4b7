// Runs the whole intro once and saves a PNG of every phase: the first animation mid-
// slide and at its end, the crossing of the second, the closing picture, each verse
// screen, the menu, each instruction page and the last screen.
//
//   intro_frames <directory>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "intro/title_tunes.h"
#include "pc/clock.h"
#include "intro_run.h"
#include "system/tune_player.h"

namespace {

using namespace intro_test;

constexpr Nanoseconds millisecond = 1'000'000;

// Tune steps since the running tune's start: a note of length L takes L + 4 steps,
// and the countdown tells how many of the current note's are still to come. Right
// after select_tune the countdown holds 9999 and the length pointer still points
// into the tune before, until the next step starts the new one: no step is done.
unsigned tune_steps_done() {
    if (intro::tune_countdown == 9999) return 0;
    unsigned steps = 0;
    for (const uint16_t* length = intro::tune_lengths_start; length < intro::tune_length_ptr; ++length) {
        if (*length != 0xFFFF) steps += *length + 4u;
    }
    return steps - intro::tune_countdown;
}

bool playing(const intro::Tune& tune) { return intro::tune_notes_start == tune.notes; }

// Watches the animations, which read no keys, from the virtual clock.
class AnimationWatch {
public:
    AnimationWatch(headless::HeadlessHost& host, std::filesystem::path directory)
        : host_(host), directory_(std::move(directory)) {
        look_at(0);
    }

private:
    void look_at(Nanoseconds time) {
        host_.at_time(time + 2 * millisecond, [this, time] {
            check();
            look_at(time + 2 * millisecond);
        });
    }

    void save(const std::string& name) {
        headless::save_screen_png((directory_ / name).string());
        std::printf("%s\n", name.c_str());
    }

    void save_later(Nanoseconds delay, const std::string& name) {
        host_.at_time(pc::virtual_now() + delay, [this, name] { save(name); });
    }

    void check() {
        const bool first = playing(intro::title_tune_1);
        const unsigned steps = intro::tune_length_ptr == nullptr ? 0 : tune_steps_done();
        if (first && phase_ == 0 && steps >= 585) {
            save("01_animation_1_mid_slide.png");
            phase_ = 1;
        } else if (first && phase_ == 1 && steps >= 3400) {
            save("02_animation_1_frames.png");
            phase_ = 2;
        } else if (first && phase_ == 2 && steps >= 6000) {
            phase_ = 3;
        } else if (first && phase_ == 3 && intro::tune_note == 0) {
            save_later(500 * millisecond, "03_animation_1_end.png");
            phase_ = 4;
        } else if (!first && phase_ == 4 && steps >= 1300) {
            save("04_animation_2_mid_crossing.png");
            phase_ = 5;
        } else if (!first && phase_ == 5 && intro::tune_note == 0) {
            // The crossing's own end of the tune lasts one step; after the last one the
            // tune stays silent while the closing picture is loaded and shown.
            if (++silent_looks_ == 2) {
                save_later(1000 * millisecond, "05_closing_picture.png");
                phase_ = 6;
            }
        } else if (phase_ == 5) {
            silent_looks_ = 0;
        }
    }

    headless::HeadlessHost& host_;
    std::filesystem::path directory_;
    int phase_ = 0;
    int silent_looks_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory for the PNG frames>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);

    // Through the verse, into the pages and back, then P.
    Script script{.steps = {"SPACE", "SPACE", "SPACE", "I"}};
    for (int page = 0; page < 12; ++page) script.steps.push_back("SPACE");
    script.steps.push_back("P");
    const std::vector<std::string> step_names{"06_verse_1", "07_verse_2", "08_verse_3", "09_menu"};

    std::unique_ptr<AnimationWatch> watch;
    script.prepare = [&](headless::HeadlessHost& host) { watch = std::make_unique<AnimationWatch>(host, directory); };
    script.on_step = [&](size_t step, const Screen&) {
        char name[32];
        if (step < step_names.size()) {
            std::snprintf(name, sizeof name, "%s.png", step_names[step].c_str());
        } else if (step < step_names.size() + 12) {
            std::snprintf(name, sizeof name, "%02zu_page_%02zu.png", step + 6, step - step_names.size() + 1);
        } else {
            std::snprintf(name, sizeof name, "%02zu_menu_again.png", step + 6);
        }
        headless::save_screen_png((directory / name).string());
        std::printf("%s\n", name);
    };
    const IntroRun run = run_intro(script);
    headless::save_screen_png((directory / "23_loading.png").string());
    std::printf("23_loading.png\nexit code %d\n", run.exit_code);
    return run.exit_code == 0 ? 0 : 1;
}
