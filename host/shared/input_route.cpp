/*
 * Turns a host's keys, text and stick readings into calls on the machine and, once start_journal
 * has run, into records as well. Keys and text meet in press, and replay sends old records through
 * the same press and stick, so a replayed run can be journaled again. Records hold times as
 * differences, so write keeps last_record_ in step, and the times given must not go back.
 */
#include "host/shared/input_route.h"

namespace host_shared {

namespace {

constexpr pc::Nanoseconds mark_interval = 1'000'000'000;

}  // namespace

void InputRoute::key(const KeyPress& press, pc::Shift shift, std::string_view typed) {
    for (const pc::KeyStroke& each : key_strokes(press, shift, typed)) this->press(each, false);
}

// What the keyboard buffer cannot hold is lost, as on a PC.
void InputRoute::text(std::string_view typed, pc::Shift shift) {
    for (const pc::KeyStroke& each : typed_strokes(typed, shift)) {
        if (!press(each, false)) return;
    }
}

void InputRoute::stroke(pc::KeyStroke stroke, bool at_poll) { press(stroke, at_poll); }

bool InputRoute::press(pc::KeyStroke stroke, bool at_poll) {
    // Written before the keyboard buffer answers, so a stroke that finds it full is in the journal
    // too and meets the same full buffer on replay.
    write({.time = pc::virtual_now(), .kind = JournalRecord::Kind::key, .at_poll = at_poll, .key = stroke});
    return pc::press_key(stroke.character, stroke.scan_code);
}

void InputRoute::stick(const StickState& stick, bool at_poll) {
    // An unchanged reading leaves no record; the first one passes, since an empty stick_ equals no
    // reading.
    if (stick_ == stick) return;
    write({.time = pc::virtual_now(), .kind = JournalRecord::Kind::stick, .at_poll = at_poll, .stick = stick});
    if (!stick_) pc::attach_stick(true);
    stick_ = stick;
    for (int axis = 0; axis < 2; ++axis) pc::set_stick_resistance(axis, stick.ohms[size_t(axis)]);
    for (int button = 0; button < 2; ++button) pc::set_stick_button(button, stick.buttons[size_t(button)]);
}

void InputRoute::replay(const JournalRecord& record) {
    switch (record.kind) {
        case JournalRecord::Kind::mark: write(record); break;
        case JournalRecord::Kind::key: press(record.key, record.at_poll); break;
        case JournalRecord::Kind::stick: stick(record.stick, record.at_poll); break;
    }
}

void InputRoute::start_journal(const JournalStart& start) {
    journal_ = journal_header(start);
    journaling_ = true;
    last_record_ = 0;
}

void InputRoute::mark_time(pc::Nanoseconds now) {
    if (journaling_ && now - last_record_ >= mark_interval) write({.time = now});
}

void InputRoute::end_journal(pc::Nanoseconds now) {
    // Strictly later: a record already at this time marks the end by itself.
    if (journaling_ && now > last_record_) write({.time = now});
}

void InputRoute::write(const JournalRecord& record) {
    if (!journaling_) return;
    journal_ += journal_record(record, last_record_);
    last_record_ = record.time;
}

}  // namespace host_shared
