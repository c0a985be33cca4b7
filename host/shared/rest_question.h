#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Host convenience: the gesture a parent makes after a rest before the game plays again.
// A sum a young child cannot do yet (two numbers of two digits, new each time), typed
// with digits and Enter; or, for a gamepad alone or a touch screen, a hold of a few
// seconds, longer than a child's press.
namespace host_shared {

class RestQuestion {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr auto hold_time = std::chrono::seconds(5);
    // The sum's numbers lie from 12 to 89 (so that one carry or more is likely), its
    // answer has at most three digits.
    static constexpr int smallest = 12, largest = 89;
    static constexpr std::size_t longest_answer = 3;

    // The sum drawn from `seed`; a host gives a fresh seed each time it asks.
    explicit RestQuestion(std::uint32_t seed);
    int first() const { return first_; }
    int second() const { return second_; }
    // A key's character: a digit is typed (past the longest answer it is not), anything
    // else is ignored.
    void type(char character);
    void rub_out();
    // Enter: whether the answer typed is the sum. A wrong one is rubbed out, for another try.
    bool enter();
    // The hold's button or finger went down (true) or up at `now`; true once it has been
    // held for hold_time without being let go. Call it again while held to see the time pass.
    bool hold(bool held, Clock::time_point now);
    // The sum with what is typed so far ("12 + 34 = 4_").
    std::string sum() const;
    // What the last Enter said of a wrong answer, until a digit is typed; empty otherwise.
    std::string_view said() const;
    // The words over the picture: the rest, the sum with what is typed, and the other ways.
    std::string words(Clock::time_point now) const;

private:
    int first_, second_;
    std::string typed_;
    bool wrong_ = false;
    std::optional<Clock::time_point> held_since_;
};

}  // namespace host_shared
