/*
 * Restores the machine, then gives one message twice: as character cells in video memory and as
 * bytes that DOS writes to standard error. The text is built once in a local buffer, and gets its
 * line end only after the screen copy. The program then exits with code 1.
 */
#include "resources/data_file_error.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "pc/memory.h"
#include "pc/software_interrupt.h"
#include "system/program_globals.h"
#include "system/registers.h"
#include "system/shutdown.h"

namespace PROGRAM_NAMESPACE {

namespace {

constexpr std::string_view message_start = "Cannot use KPX_AIRD.DB: ";
constexpr std::string_view message_end = ".";
constexpr std::string_view line_end = "\r\n";
// Two lines of the 80-column screen, the line end for standard error after it.
constexpr size_t message_room = 160;
constexpr size_t text_room = message_room - line_end.size();
constexpr uint8_t text_attribute = 0x07;
constexpr uint8_t standard_error = 2;

}  // namespace

// DOS writes from the machine's memory, so the message is put together here.
PROGRAM_STATIC_AREA(error_message, message_room);

void data_file_error(const char* fault) {
    restore_machine();

    std::array<char, message_room> text{};
    size_t length = 0;
    // A long fault is cut so that the three parts fill at most 158 characters, and the closing
    // full stop is then dropped as well.
    for (const std::string_view part : {message_start, std::string_view(fault), message_end}) {
        const size_t n = std::min(part.size(), text_room - length);
        std::memcpy(text.data() + length, part.data(), n);
        length += n;
    }

    std::array<uint8_t, 2 * text_room> cells{};
    for (size_t i = 0; i < length; ++i) {
        // Character i goes to byte 2i and its attribute to the byte after it.
        cells[2 * i] = uint8_t(text[i]);
        cells[2 * i + 1] = text_attribute;
    }
    pc::move_memory(pc::host_ptr({0, pc::video_segment}), cells.data(), 2 * length);

    // The two bytes text_room holds back ensure that the line end fits even after a cut message.
    std::memcpy(text.data() + length, line_end.data(), line_end.size());
    length += line_end.size();
    pc::move_memory(pc::host_ptr(error_message), text.data(), length);
    register_set.ax = 0x4000;
    register_set.bx = standard_error;
    register_set.cx = uint16_t(length);
    register_set.dx = error_message.offset;
    register_set.ds = error_message.segment;
    pc::system_interrupt(0x21, register_set, register_set);

    exit_program(1);
}

}  // namespace PROGRAM_NAMESPACE
