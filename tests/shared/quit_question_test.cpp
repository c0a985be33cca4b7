/*
 * Sends ESCs at made-up times to a QuitQuestion and checks which ones it lets through and whether
 * the question shows afterwards. An ESC it holds back opens the question; the next one in time
 * passes and closes it. The waiting point given with each ESC decides whether there is anything to
 * ask.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/shared/quit_question.h"

namespace {

using host_shared::QuitQuestion;
using pc::WaitingPoint;
using namespace std::chrono_literals;

// ESCs in turn, each at a time after the first and a waiting point, with the question on
// or off: whether each reached the program, and whether the question shows after the last.
TEST(QuitQuestion, OnlyASecondEscWhileItShowsEndsTheGame) {
    struct Esc {
        QuitQuestion::Clock::duration at;
        WaitingPoint point;
    };
    struct Case {
        const char* what;
        bool asking;
        std::vector<Esc> escs;
        std::vector<bool> through;
        bool showing;
    };
    // The time to answer is open at its end: a second ESC at answer - 1ms passes, one at exactly
    // answer opens the question anew. The cases timed in whole seconds need it to be longer than 1
    // s.
    const QuitQuestion::Clock::duration answer = QuitQuestion::time_to_answer;
    const Case cases[] = {
        {"one ESC in flight asks", true, {{0s, WaitingPoint::flight}}, {false}, true},
        {"a second within the time ends", true, {{0s, WaitingPoint::flight}, {answer - 1ms, WaitingPoint::flight}}, {false, true}, false},
        {"a second too late asks again", true, {{0s, WaitingPoint::flight}, {answer, WaitingPoint::flight}}, {false, false}, true},
        {"the answer is spent", true,
         {{0s, WaitingPoint::play_again}, {1s, WaitingPoint::play_again}, {2s, WaitingPoint::play_again}}, {false, true, false}, true},
        {"the question off", false, {{0s, WaitingPoint::flight}}, {true}, false},
        {"at a field", true, {{0s, WaitingPoint::letter_field}}, {false}, true},
        {"the intro's page only leaves the intro", true, {{0s, WaitingPoint::page}}, {true}, false},
        {"nor its menu", true, {{0s, WaitingPoint::intro_menu}}, {true}, false},
        {"where nothing is read, before any point is declared, the program reads it", true, {{0s, WaitingPoint::none}}, {true}, false},
        {"where nothing is read after a point, the key would wait for the game: it asks", true,
         {{0s, WaitingPoint::page}, {1s, WaitingPoint::none}}, {true, false}, true},
        {"and a second there reaches the buffer", true,
         {{0s, WaitingPoint::page}, {1s, WaitingPoint::none}, {2s, WaitingPoint::none}}, {true, false, true}, false},
    };
    const QuitQuestion::Clock::time_point start{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new question for each case, because it remembers earlier ESCs and points:
        // WaitingPoint::none passes the key when it comes first, but asks once a page has been
        // seen.
        QuitQuestion question;
        question.set_asking(c.asking);
        std::vector<bool> through;
        // Called in order of time, as each call can open or close the question for the next.
        for (const Esc& esc : c.escs) through.push_back(question.lets_through(esc.point, start + esc.at));
        EXPECT_EQ(through, c.through);
        const auto last = start + c.escs.back().at;
        EXPECT_EQ(question.showing(last), c.showing);
        // The time runs from the latest asking: where the second ESC came too late, at answer, the
        // question is gone at twice answer.
        EXPECT_FALSE(question.showing(last + answer));
    }
}

}  // namespace
