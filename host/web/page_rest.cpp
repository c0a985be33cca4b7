// Host convenience: the page's rest question and its kept record, asked and checked by the
// routines the window uses (host_shared::RestQuestion, host_shared::holds_rest), so that
// both hosts hold one rule. The page keeps the record in its storage and draws the panel
// (host/web/page/rest_gesture.js); these are the calls it makes.
#include <emscripten.h>

#include <cstdint>
#include <optional>
#include <string>

#include "host/shared/rest_question.h"
#include "host/shared/rest_record.h"

namespace {

// The question while the page asks it; the calls below do nothing without one.
std::optional<host_shared::RestQuestion> question;
// The words handed to the page last, kept until the next call asks for words.
std::string shown;

const char* shown_words(std::string words) {
    shown = std::move(words);
    return shown.c_str();
}

}  // namespace

// Whether the `size` bytes the page's storage holds (size -1: nothing) are a kept rest;
// anything else in its place is said on standard error and is no rest.
extern "C" EMSCRIPTEN_KEEPALIVE int page_rest_kept(const char* stored, int size) {
    const auto bytes = size >= 0 ? std::optional<std::string>(std::in_place, stored, std::size_t(size)) : std::nullopt;
    return host_shared::holds_rest(bytes, "the page's stored rest") ? 1 : 0;
}

// A new question, its sum drawn from the page's random `seed`.
extern "C" EMSCRIPTEN_KEEPALIVE void page_rest_ask(std::uint32_t seed) { question.emplace(seed); }

// The sum's numbers, which the panel carries for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE int page_rest_first() { return question ? question->first() : 0; }
extern "C" EMSCRIPTEN_KEEPALIVE int page_rest_second() { return question ? question->second() : 0; }

// A key's or a button's character: digits are typed, anything else is not.
extern "C" EMSCRIPTEN_KEEPALIVE void page_rest_type(int character) {
    if (question && character > 0 && character < 128) question->type(char(character));
}

extern "C" EMSCRIPTEN_KEEPALIVE void page_rest_rub_out() {
    if (question) question->rub_out();
}

// Enter: whether the answer typed is the sum.
extern "C" EMSCRIPTEN_KEEPALIVE int page_rest_enter() { return question && question->enter() ? 1 : 0; }

// Whether a hold (a finger on the panel's button, a gamepad's Start) is down now: true once
// it has been held its time without a let go. The page calls it on every frame it shows.
extern "C" EMSCRIPTEN_KEEPALIVE int page_rest_hold(int held) {
    return question && question->hold(held != 0, host_shared::RestQuestion::Clock::now()) ? 1 : 0;
}

// The sum with what is typed, and what the last Enter said, for the panel to show.
extern "C" EMSCRIPTEN_KEEPALIVE const char* page_rest_sum() { return shown_words(question ? question->sum() : ""); }
extern "C" EMSCRIPTEN_KEEPALIVE const char* page_rest_said() {
    return shown_words(question ? std::string(question->said()) : "");
}
