#include "host/shared/quit_question.h"

#include "host/shared/controls.h"

namespace host_shared {

bool QuitQuestion::lets_through(pc::WaitingPoint point, Clock::time_point now) {
    follow(point);
    // An ESC where nothing is read waits in the keyboard buffer for whatever reads next,
    // which may end the game: it asks there too.
    const bool may_end_game = point == pc::WaitingPoint::none ? declared_ : escape_ends_game(point);
    if (!asking_ || !may_end_game) return true;
    if (showing(now)) {
        asked_.reset();
        return true;
    }
    asked_ = now;
    return false;
}

}  // namespace host_shared
