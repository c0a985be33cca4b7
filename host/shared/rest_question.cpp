/*
 * Draws a sum and judges two separate answers to it: digits typed and entered, or a hold that
 * lasts long enough. Typing and Enter share the typed text and the wrong-answer flag, while hold
 * keeps only its start time. words shows both states, so a release must be reported through hold
 * or its countdown runs on.
 */
#include "host/shared/rest_question.h"

#include <algorithm>
#include <random>

namespace host_shared {

RestQuestion::RestQuestion(std::uint32_t seed) {
    std::mt19937 draw(seed);
    std::uniform_int_distribution<int> number(smallest, largest);
    first_ = number(draw);
    second_ = number(draw);
}

void RestQuestion::type(char character) {
    if (character < '0' || character > '9' || typed_.size() >= longest_answer) return;
    typed_ += character;
    wrong_ = false;
}

void RestQuestion::rub_out() {
    if (!typed_.empty()) typed_.pop_back();
}

bool RestQuestion::enter() {
    // The empty test comes first because stoi throws on no digits; the cap in type keeps the
    // number at 999 or below.
    const bool right = !typed_.empty() && std::stoi(typed_) == first_ + second_;
    typed_.clear();
    wrong_ = !right;
    return right;
}

bool RestQuestion::hold(bool held, Clock::time_point now) {
    if (!held) {
        held_since_.reset();
        return false;
    }
    // Later calls keep the first start, so repeating them does not restart the hold.
    if (!held_since_) held_since_ = now;
    return now - *held_since_ >= hold_time;
}

std::string RestQuestion::sum() const {
    return std::to_string(first_) + " + " + std::to_string(second_) + " = " + typed_ + "_";
}

std::string_view RestQuestion::said() const { return wrong_ ? "Not right, try again." : ""; }

std::string RestQuestion::words(Clock::time_point now) const {
    std::string words = "Time for a rest.\nA grown-up: " + sum() + "\n";
    if (wrong_) words += std::string(said()) + "\n";
    if (held_since_) {
        // Rounded up: 1.2 s into the hold, 3.8 s are left and 4 shows.
        const auto left = std::chrono::ceil<std::chrono::seconds>(hold_time - (now - *held_since_));
        words += "Hold on: " + std::to_string(std::max<long long>(left.count(), 0)) + " s\n";
    } else {
        words += "Type the sum, then Enter,\nor hold Start " + std::to_string(hold_time.count()) + " s. Esc: stop";
    }
    return words;
}

}  // namespace host_shared
