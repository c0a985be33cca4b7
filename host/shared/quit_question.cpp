#include "host/shared/quit_question.h"

#include "host/shared/controls.h"

namespace host_shared {

bool QuitQuestion::lets_through(pc::WaitingPoint point, Clock::time_point now) {
    if (!asking_ || !escape_ends_game(point)) return true;
    if (showing(now)) {
        asked_.reset();
        return true;
    }
    asked_ = now;
    return false;
}

}  // namespace host_shared
