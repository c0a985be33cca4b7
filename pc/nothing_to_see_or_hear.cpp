#include "pc/cga_display.h"
#include "pc/host_contract.h"
#include "pc/machine_readings.h"

namespace pc {

// With the gate or the speaker's data bit off, the speaker holds a steady level: silent.
bool nothing_to_see_or_hear() {
    const SpeakerState speaker = speaker_state();
    return !(speaker.gate && speaker.data) && display_blank();
}

}  // namespace pc
