// Prints the game's two tunes as they are heard: the opening tune once through at the
// pace of the entry form's name field, and the airport tune at the pace of the airport
// stop (a walk frame every 50 steps with a spin delay of 400 before each), once through
// from its start, which no single stop reaches.
//
//   tune_timing
#include "game/game_tunes.h"
#include "host/headless/headless_host.h"
#include "pc/host_contract.h"
#include "system/program_globals.h"
#include "system/speaker.h"
#include "system/tune_player.h"
#include "tests/game/screen_text.h"
#include "tests/system/tune_transcript.h"

int main() {
    {
        headless::HeadlessHost host(game_test::game_config(pc::standard_profile()));
        // The name field polls, and steps the tune, until a key comes.
        host.key_at_time(40'000'000'000, "ESC");
        pc::run_program(game::game_program());
        tune_test::print_tune("opening_tune, in the name field", game::opening_tune, host.speaker_changes(),
                              tune_test::rendered(host), 0);
    }
    headless::HeadlessHost host;
    game::program_globals().reset_all();
    game::select_tune(game::airport_tune);
    for (int frame = 0; frame < 190; ++frame) game::play_tune_for(50, 400);
    game::speaker_off();
    tune_test::print_tune("airport_tune, at the airport stop's pace", game::airport_tune, host.speaker_changes(),
                          tune_test::rendered(host), 0);
}
