#pragma once
#include <cstdint>
#include <vector>

#include "game/game_tunes.h"
#include "host/headless/headless_host.h"
#include "host/speaker/master_volume.h"
#include "host/speaker/speaker_sound.h"
#include "pc/host_contract.h"
#include "tests/game/autopilot.h"
#include "tests/game/screen_text.h"

// A whole level 3 game as a player hears it at the first volume, and its sound sorted
// by what the game set the timer to: the engine's drone, the tunes' notes, the beeps.
namespace game_test {

enum class SoundKind { drone, tune, beep };

// The drone is 20000 to 21999 (world_frame_step); the tunes' notes are their scores'
// divisors. A fuel beep late in the tank falls in the drone's range, and sounds as it does.
inline SoundKind kind_of(uint16_t divisor) {
    if (divisor >= 20000 && divisor < 22000) return SoundKind::drone;
    for (const game::Tune* tune : {&game::opening_tune, &game::airport_tune}) {
        for (const uint16_t* note = tune->notes; *note != 0; ++note) {
            if (*note == divisor) return SoundKind::tune;
        }
    }
    return SoundKind::beep;
}

struct GameSound {
    std::vector<float> samples;  // 48 kHz from the game's start
    std::vector<pc::PortWrite> writes;
    std::vector<headless::SpeakerChange> changes;
    double seconds() const { return double(samples.size()) / speaker::SpeakerSound::sample_rate; }

    // The samples of every stretch in which the speaker sounded a divisor of this kind,
    // one after another.
    std::vector<float> of_kind(SoundKind kind) const {
        std::vector<float> out;
        for (size_t i = 0; i + 1 < changes.size(); ++i) {
            const headless::SpeakerChange& c = changes[i];
            if (!(c.gate && c.data) || kind_of(c.divisor) != kind) continue;
            const size_t from = sample_at(c.time), to = std::min(sample_at(changes[i + 1].time), samples.size());
            if (from < to) out.insert(out.end(), samples.begin() + ptrdiff_t(from), samples.begin() + ptrdiff_t(to));
        }
        return out;
    }
    static size_t sample_at(pc::Nanoseconds t) {
        return size_t(double(t) * speaker::SpeakerSound::sample_rate / 1e9);
    }
};

// Plays the game on a fresh machine and renders what its speaker did, a second past its
// end, at the volume a player first hears.
inline GameSound level3_game_sound() {
    headless::HeadlessHost host(game_config());
    Autopilot pilot(host);
    fly_level3_game(pilot);
    host.stop_after(3'600'000'000'000ull);
    pc::run_program(game::game_program());
    GameSound sound;
    sound.changes = host.speaker_changes();
    const size_t samples = GameSound::sample_at(pc::virtual_now() + 1'000'000'000);
    sound.writes = host.port_writes();
    sound.samples = speaker::render_port_writes(sound.writes, samples);
    const double gain = speaker::MasterVolume().gain();
    for (float& s : sound.samples) s = float(s * gain);
    return sound;
}

}  // namespace game_test
