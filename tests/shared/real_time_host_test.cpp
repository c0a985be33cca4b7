#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "host/shared/real_time_host.h"
#include "pc/clock.h"
#include "pc/ports.h"
#include "pc/machine_readings.h"
#include "pc/waiting_for.h"

namespace {

using host_shared::HostEvent;
using host_shared::HostKey;
using host_shared::KeyPress;

// A key of each kind the host tells apart, as a host reads it.
KeyPress press_of(HostKey key) {
    switch (key) {
        case HostKey::other: return {KeyPress::Kind::character, {}, 'a'};
        case HostKey::modifier: return {KeyPress::Kind::modifier};
        case HostKey::pause: return {KeyPress::Kind::pause};
        case HostKey::quieter: return {KeyPress::Kind::named, pc::Key::f8};
        case HostKey::louder: return {KeyPress::Kind::named, pc::Key::f9};
        case HostKey::fast_forward: return {KeyPress::Kind::named, pc::Key::tab};
        case HostKey::keep_flight: return {KeyPress::Kind::named, pc::Key::f12};
        case HostKey::settings: return {KeyPress::Kind::named, pc::Key::f10};
    }
    return {};
}

// A host with no events of its own: the keys come from the test, and it counts the
// frames it is asked to show and keeps the volumes it is handed.
class KeysOnlyHost : public host_shared::RealTimeHost {
public:
    using RealTimeHost::RealTimeHost;
    std::vector<int> kept_volumes;
    host_shared::SavedSettings last_kept;
    std::vector<host_shared::ColourSet> shown_colours;
    int frames = 0;
    using RealTimeHost::set_frame_rate;
    using RealTimeHost::apply_events;

    // Queues the key going down, with the letter it types, and applies it as the loop's
    // turn does.
    void key_down(HostKey key, bool repeat) {
        queue({.kind = HostEvent::Kind::key_down, .press = press_of(key), .repeat = repeat, .text = "a"});
        apply_events();
    }
    // The gamepad's Back pressed and held until it gives ESC.
    void back_held() {
        queue({.kind = HostEvent::Kind::pad, .pad = {.back = true}});
        apply_events();
        std::this_thread::sleep_for(host_shared::PadPlayer::leave_hold + std::chrono::milliseconds(20));
        apply_events();
        queue({.kind = HostEvent::Kind::pad, .pad = {}});
        apply_events();
    }
    void key_up(HostKey key) {
        queue({.kind = HostEvent::Kind::key_up, .press = press_of(key)});
        apply_events();
    }

private:
    void keep_settings(const host_shared::SavedSettings& settings) override {
        kept_volumes.push_back(settings.volume);
        last_kept = settings;
    }
    void show_colours(host_shared::ColourSet set) override { shown_colours.push_back(set); }
    std::string keep_flight(const std::string& journal) override { return journal.empty() ? "no journal" : "Flight kept"; }
    void take_events() override {}
    void sleep(Clock::duration) override {}
    // Stood paused a tenth of a second, a key then ends the pause.
    void wait_for_events(Clock::duration) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        queue({.kind = HostEvent::Kind::key_down, .press = press_of(HostKey::other), .text = "a"});
    }
    void present(const host_shared::FrameChange&) override { ++frames; }
    void show_words(const std::string&, const std::string&) override {}
    void show_picker(const std::optional<host_shared::PadPicker>&) override {}
};

// Presses in turn (a key and whether it is a repeat), then whether the host kept the
// last one from the program (nothing reached the keyboard buffer), and the pause,
// fast-forward and note that follow.
TEST(RealTimeHost, KeepsItsKeysFromTheProgramAndAnyKeyButAModifierEndsAPause) {
    struct Press {
        HostKey key;
        bool repeat;
    };
    struct Case {
        const char* what;
        std::vector<Press> presses;
        bool kept, paused, fast_forward;
        const char* note;
    };
    const Case cases[] = {
        {"a key", {{HostKey::other, false}}, false, false, false, ""},
        {"Pause", {{HostKey::pause, false}}, true, true, false, "Paused"},
        {"Pause held down", {{HostKey::pause, true}}, true, false, false, ""},
        {"a key ends a pause", {{HostKey::pause, false}, {HostKey::other, false}}, true, false, false, ""},
        {"Pause again ends it", {{HostKey::pause, false}, {HostKey::pause, false}}, true, false, false, ""},
        {"Pause's repeat does not", {{HostKey::pause, false}, {HostKey::pause, true}}, true, true, false, "Paused"},
        {"nor a modifier", {{HostKey::pause, false}, {HostKey::modifier, false}}, true, true, false, "Paused"},
        {"a modifier alone types nothing", {{HostKey::modifier, false}}, true, false, false, ""},
        {"the volume while paused", {{HostKey::pause, false}, {HostKey::quieter, false}}, true, true, false, "volume 7 of 10"},
        {"louder", {{HostKey::louder, false}, {HostKey::louder, true}}, true, false, false, "volume 10 of 10"},
        {"fast-forward", {{HostKey::fast_forward, false}, {HostKey::fast_forward, true}}, true, false, true, ""},
        {"fast-forward while paused", {{HostKey::pause, false}, {HostKey::fast_forward, false}}, true, true, true, "Paused"},
        {"keeping the flight", {{HostKey::keep_flight, false}}, true, false, false, "Flight kept"},
        {"keeping it while paused", {{HostKey::pause, false}, {HostKey::keep_flight, false}}, true, true, false, "Flight kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::power_on({});
        KeysOnlyHost host;
        host.start_journal({"1.0.0", "game", 0, 0});
        bool kept = false;
        for (const Press& press : c.presses) {
            const size_t waiting = pc::keys_waiting();
            host.key_down(press.key, press.repeat);
            kept = pc::keys_waiting() == waiting;
        }
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(host.paused(), c.paused);
        EXPECT_EQ(host.fast_forward(), c.fast_forward);
        EXPECT_EQ(host.indicator(host_shared::RealTimeHost::Clock::now()), c.note);
        EXPECT_EQ(host.title(host_shared::RealTimeHost::Clock::now()),
                  std::string("Sunny Jet") + (*c.note != 0 ? std::string(" - ") + c.note : ""));
        host.key_up(HostKey::fast_forward);
        EXPECT_FALSE(host.fast_forward());
    }
}

// In flight, ESC from the keyboard or the gamepad's Back held asks first: the first
// reaches nothing and shows the question, the second reaches the keyboard buffer; with
// the question off the first does.
TEST(RealTimeHost, EscInFlightAsksFirstUnlessTheQuestionIsOff) {
    struct Case {
        const char* what;
        bool asking, from_pad;
        std::vector<size_t> waiting;  // keys in the buffer after each ESC
        const char* note;             // after the first
    };
    const Case cases[] = {
        {"the key", true, false, {0, 1}, "Stop flying? Esc again to stop"},
        {"Back held", true, true, {0, 1}, "Stop flying? Esc again to stop"},
        {"the question off", false, false, {1, 2}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc::power_on({});
        KeysOnlyHost host;
        host.set_quit_question(c.asking);
        host.start_journal({"1.0.0", "game", 0, 0});
        const pc::WaitingFor flight(pc::WaitingPoint::flight);
        std::vector<size_t> waiting;
        for (int i = 0; i < 2; ++i) {
            if (c.from_pad) {
                host.back_held();
            } else {
                host.queue({.kind = HostEvent::Kind::key_down, .press = {KeyPress::Kind::named, pc::Key::escape}});
                host.apply_events();
            }
            waiting.push_back(pc::keys_waiting());
            if (i == 0) {
                EXPECT_EQ(host.indicator(host_shared::RealTimeHost::Clock::now()), c.note);
            }
        }
        EXPECT_EQ(waiting, c.waiting);
    }
}

// With the limit passed the flight plays on, and the play-again question gets N and the
// note; a tenth of a second stood paused is not counted against a limit of 80 ms.
TEST(RealTimeHost, APlayTimeLimitWaitsForThePlayAgainQuestionAndDoesNotCountAPause) {
    constexpr pc::Nanoseconds second = 1'000'000'000;
    const auto now = [] { return host_shared::RealTimeHost::Clock::now(); };
    // The loop's turn after 20 ms, a frame due.
    const auto turn = [](KeysOnlyHost& host, pc::Nanoseconds at) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        host.sync(at);
    };
    pc::power_on({});
    KeysOnlyHost host;
    host.start_journal({"1.0.0", "game", 0, 0});
    host.set_play_time_limit(std::chrono::milliseconds(80));
    {
        const pc::WaitingFor flight(pc::WaitingPoint::flight);
        turn(host, 1 * second);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        turn(host, 2 * second);
        EXPECT_EQ(pc::keys_waiting(), 0u);
        EXPECT_FALSE(host.rested());
    }
    {
        const pc::WaitingFor play_again(pc::WaitingPoint::play_again);
        turn(host, 3 * second);
        EXPECT_TRUE(host.rested());
        ASSERT_EQ(pc::keys_waiting(), 1u);
        EXPECT_EQ(host.indicator(now()), "Time for a rest");
    }

    pc::power_on({});
    const pc::WaitingFor play_again(pc::WaitingPoint::play_again);
    KeysOnlyHost paused;
    paused.start_journal({"1.0.0", "game", 0, 0});
    paused.set_play_time_limit(std::chrono::milliseconds(80));
    turn(paused, 1 * second);
    paused.queue({.kind = HostEvent::Kind::key_down, .press = press_of(HostKey::pause)});
    turn(paused, 2 * second);
    turn(paused, 3 * second);
    EXPECT_FALSE(paused.rested());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    turn(paused, 4 * second);
    EXPECT_TRUE(paused.rested());
}

// A host with a settings screen; while the machine stands, a tenth of a second goes by
// and Esc comes.
class ScreenHost : public KeysOnlyHost {
public:
    std::vector<host_shared::WordsPicture> screens;

private:
    bool has_settings_screen() const override { return true; }
    void show_settings(const host_shared::WordsPicture& picture) override { screens.push_back(picture); }
    void wait_for_events(Clock::duration) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        queue({.kind = HostEvent::Kind::key_down, .press = {KeyPress::Kind::named, pc::Key::escape}});
    }
};

// F10 opens the screen; its keys change the settings, kept at once, and no key reaches
// the program; the machine stands while it shows, and that time is not counted for play.
TEST(RealTimeHost, TheSettingsScreenHoldsTheMachineAndKeepsEachChange) {
    constexpr pc::Nanoseconds second = 1'000'000'000;
    pc::power_on({});
    const pc::WaitingFor play_again(pc::WaitingPoint::play_again);
    ScreenHost host;
    host.start_journal({"1.0.0", "game", 0, 0});
    const auto key = [&](pc::Key named) {
        host.queue({.kind = HostEvent::Kind::key_down, .press = {KeyPress::Kind::named, named}, .text = "a"});
        host.apply_events();
    };
    host.key_down(HostKey::settings, false);
    ASSERT_EQ(host.screens.size(), 1u);
    EXPECT_FALSE(host.screens.back().pixels.empty());
    host.key_down(HostKey::other, false);
    key(pc::Key::down);
    key(pc::Key::right);
    key(pc::Key::enter);
    EXPECT_EQ(pc::keys_waiting(), 0u);
    EXPECT_EQ(host.last_kept, host_shared::SavedSettings{.voice = speaker::Voice::soft});
    EXPECT_EQ(host.kept_volumes.size(), 2u);
    key(pc::Key::up);
    key(pc::Key::left);
    EXPECT_EQ(host.settings().volume, speaker::MasterVolume::first_step - 1);
    EXPECT_EQ(host.last_kept, host.settings());
    key(pc::Key::f10);
    EXPECT_TRUE(host.screens.back().pixels.empty());
    host.key_down(HostKey::other, false);
    EXPECT_EQ(pc::keys_waiting(), 1u);

    host.set_play_time_limit(std::chrono::milliseconds(80));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.sync(1 * second);
    host.key_down(HostKey::settings, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    host.sync(2 * second);
    EXPECT_TRUE(host.screens.back().pixels.empty());
    EXPECT_FALSE(host.rested());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    host.sync(3 * second);
    EXPECT_TRUE(host.rested());
}

// A host starts at the volume a player kept, and hands on every change to be kept, down
// to off and no further.
TEST(RealTimeHost, StartsAtTheKeptVolumeAndHandsOnEachChange) {
    pc::power_on({});
    KeysOnlyHost host;
    host.apply_settings({.volume = 2});
    EXPECT_TRUE(host.kept_volumes.empty());
    for (int i = 0; i < 3; ++i) host.key_down(HostKey::quieter, false);
    host.key_down(HostKey::louder, false);
    EXPECT_EQ(host.kept_volumes, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(host.indicator(host_shared::RealTimeHost::Clock::now()), "volume 1 of 10");
}

// Settings applied at the start are not kept again; the colours reach the host's monitor
// once for each change; a key's change keeps every setting, not only its own.
TEST(RealTimeHost, AppliesSettingsAndKeepsThemWholeOnAChange) {
    pc::power_on({});
    KeysOnlyHost host;
    const host_shared::SavedSettings chosen{.volume = 4, .voice = speaker::Voice::pc,
                                            .colours = host_shared::ColourSet::tritanopia, .pace = speaker::half_pace,
                                            .quit_question = false, .play_time_minutes = 15, .left_handed = true};
    host.apply_settings(chosen);
    host.apply_settings(chosen);
    EXPECT_EQ(host.settings(), chosen);
    EXPECT_EQ(host.shown_colours, std::vector{host_shared::ColourSet::tritanopia});
    EXPECT_TRUE(host.kept_volumes.empty());
    host.key_down(HostKey::louder, false);
    host_shared::SavedSettings louder = chosen;
    louder.volume = 5;
    EXPECT_EQ(host.last_kept, louder);
    host.apply_settings({});
    EXPECT_EQ(host.shown_colours, (std::vector{host_shared::ColourSet::tritanopia, host_shared::ColourSet::cga}));
}

// Ten frames a second: a turn that came long after its frame was due (the machine busy
// with one long request) shows that frame, and the next comes a frame period later, not
// at once.
TEST(RealTimeHost, AFrameShownLateDoesNotBringTheNextOneSooner) {
    constexpr pc::Nanoseconds ms = 1'000'000;
    pc::power_on({});
    KeysOnlyHost host;
    host.set_frame_rate(10);
    host.sync(0);
    EXPECT_EQ(host.frames, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    host.sync(250 * ms);
    EXPECT_EQ(host.frames, 2);
    host.sync(252 * ms);
    EXPECT_EQ(host.frames, 2);
}

// A slow motion the host is asked for reaches its sound: a beep of 100 ms of the
// machine's time sounds 100 ms at the real pace and 200 ms at half, the machine run a
// loudspeaker's buffer at a time as its pace allows.
TEST(RealTimeHost, SlowMotionStretchesTheSoundItHandsOn) {
    constexpr pc::Nanoseconds ms = 1'000'000;
    constexpr size_t buffer = 480;  // 10 ms
    constexpr double rate = speaker::SpeakerSound::sample_rate;
    for (const speaker::Pace pace : {speaker::real_pace, speaker::half_pace}) {
        pc::power_on({});
        KeysOnlyHost host;
        host.set_pace(pace);
        std::vector<float> played;
        bool on = false, off = false;
        while (double(played.size()) < 0.8 * rate) {
            // 10 ms of real time in delay loop passes of 5,555 ns.
            pc::cpu_work(pc::Work::delay_loop_pass, uint32_t(10 * ms * pace.virtual_part / pace.real_part / 5'555));
            if (!on && pc::virtual_now() >= 100 * ms) {
                pc::out_port(pc::port_pit_channel2, 0xD0);
                pc::out_port(pc::port_pit_channel2, 0x07);
                pc::out_port(pc::port_system_control, 0x03);
                on = true;
            }
            if (!off && pc::virtual_now() >= 200 * ms) {
                pc::out_port(pc::port_system_control, 0x00);
                off = true;
            }
            host.speaker().add(pc::take_port_writes(), pc::virtual_now());
            played.resize(played.size() + buffer);
            host.speaker().fill(played.data() + played.size() - buffer, buffer);
        }
        size_t first = played.size(), last = 0;
        for (size_t i = 0; i < played.size(); ++i) {
            if (std::fabs(played[i]) < 0.05f) continue;
            first = std::min(first, i);
            last = i;
        }
        ASSERT_LT(first, last);
        const double heard_ms = double(last - first) / rate * 1e3;
        EXPECT_NEAR(heard_ms, 100.0 * double(pace.real_part) / double(pace.virtual_part), 3.0);
    }
}

}  // namespace
