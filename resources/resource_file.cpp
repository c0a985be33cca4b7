#include "resources/resource_file.h"

#include "graphics/image_record.h"
#include "graphics/video_setup.h"
#include "pc/memory.h"
#include "pc/software_interrupt.h"
#include "resources/data_file_error.h"
#include "system/program_globals.h"
#include "system/registers.h"
#include "system/shutdown.h"
#include "system/speed_governor.h"

// Deliberate change: the programs trusted their data file. Each check below stands where a
// fault would read or write past a block, and ends the program through data_file_error with
// the file's message instead.
namespace PROGRAM_NAMESPACE {

// Handle 0 marks the file closed (DOS never gives it to a file a program opens).
PROGRAM_GLOBAL(uint16_t, resource_handle, 0);
PROGRAM_GLOBAL(uint16_t, index_count, 0);
PROGRAM_GLOBAL(pc::FarPtr, resource_index, );
// DOS reads only into the machine's memory, so the count arrives in a word of the data
// segment first.
PROGRAM_STATIC_AREA(index_count_word, data_file_format::count_size);

namespace {

using data_file_format::count_size;
using data_file_format::index_entry_size;
using data_file_format::largest_resource;
using data_file_format::run_marker;
using data_file_format::run_record_size;
constexpr uint16_t screen_row_bytes = 80;
constexpr int16_t screen_rows = 200;

uint16_t dos(uint16_t ax) {
    register_set.ax = ax;
    return pc::system_interrupt(0x21, register_set, register_set);
}

uint16_t file_call(uint16_t ax) {
    register_set.bx = resource_handle;
    return dos(ax);
}

void read_into(pc::FarPtr destination, uint16_t n) {
    register_set.cx = n;
    register_set.dx = destination.offset;
    register_set.ds = destination.segment;
    const uint16_t flags = file_call(0x3F00);
    // A read that fails or comes back short would leave the block half filled.
    if ((flags & pc::carry_flag) != 0 || register_set.ax != n) data_file_error("the file is shorter than its index says");
}

void seek_to(uint32_t position) {
    register_set.cx = uint16_t(position >> 16);
    register_set.dx = uint16_t(position);
    // A failed seek would have the next read take the wrong bytes.
    if ((file_call(0x4200) & pc::carry_flag) != 0) data_file_error("the file cannot be read");
}

IndexEntry index_entry(int16_t number) {
    // A number outside the index would read an entry beyond the index block.
    if (number < 0 || uint16_t(number) >= index_count) data_file_error("a resource number is outside the index");
    const pc::FarPtr at = pc::far_add(resource_index, uint16_t(number * index_entry_size));
    const IndexEntry entry{
        .unpacked_size = pc::peek_word(at),
        .stored_size = pc::peek_word(pc::far_add(at, 2)),
        .offset = pc::peek_word(pc::far_add(at, 4)) | uint32_t(pc::peek_word(pc::far_add(at, 6))) << 16,
    };
    // An empty resource gets no block, and sizes past 7FFFh or more stored bytes than
    // unpacked ones would take the read or the expansion past the block.
    if (entry.unpacked_size == 0 || entry.unpacked_size > largest_resource || entry.stored_size > entry.unpacked_size) {
        data_file_error("an index entry has impossible sizes");
    }
    return entry;
}

}  // namespace

void open_resources(pc::FarPtr name) {
    governor_off();
    register_set.dx = name.offset;
    register_set.ds = name.segment;
    // Without the file there is nothing to load.
    if ((dos(0x3D00) & pc::carry_flag) != 0) {
        constexpr uint16_t access_denied = 5;
        data_file_error(register_set.ax == access_denied ? "no permission to read it, or it is not a plain file"
                                                         : "the file cannot be opened");
    }
    resource_handle = register_set.ax;
    read_into(index_count_word, count_size);
    index_count = pc::peek_word(index_count_word);
    // An empty index would ask for an empty block, and one of more than 8191 entries does
    // not fit one block.
    if (index_count == 0 || index_count > 0xFFFF / index_entry_size) {
        data_file_error("it is not a Sunny Jet data file (no plausible index)");
    }
    const uint16_t index_bytes = uint16_t(index_count * index_entry_size);
    resource_index = resource_block(index_bytes);
    read_into(resource_index, index_bytes);
    governor_on();
}

pc::FarPtr load_resource(int16_t number) {
    governor_off();
    const IndexEntry entry = index_entry(number);
    const pc::FarPtr block = resource_block(entry.unpacked_size);
    seek_to(entry.offset);
    read_into(block, entry.stored_size);
    if (int16_t(entry.stored_size) < int16_t(entry.unpacked_size)) {
        unpack_rle(block, entry.stored_size, entry.unpacked_size);
    }
    governor_on();
    return block;
}

uint16_t loaded_resource_size(int16_t number) {
    return pc::peek_word(pc::far_add(resource_index, uint16_t(number * index_entry_size)));
}

void load_picture_to_screen(int16_t first_row, int16_t number, pc::FarPtr row_buffer) {
    governor_off();
    const IndexEntry entry = index_entry(number);
    // A row above the screen has no place in video memory.
    if (first_row < 0) data_file_error("a picture starts above the screen");
    const uint32_t rows = first_row < screen_rows ? uint32_t(screen_rows - first_row) : 0;
    // The rows are streamed as stored, so the picture must be unpacked and hold every row
    // that is read.
    if (entry.stored_size != entry.unpacked_size || entry.stored_size < image_header_size + rows * screen_row_bytes) {
        data_file_error("a screen picture is not stored whole and unpacked");
    }
    seek_to(entry.offset + image_header_size);
    uint8_t* const buffer = pc::host_ptr(row_buffer);
    for (int16_t row = first_row; row < screen_rows; ++row) {
        read_into(row_buffer, screen_row_bytes);
        pc::move_memory(pc::host_ptr({RowTable[size_t(row)], pc::video_segment}), buffer, screen_row_bytes);
    }
    governor_on();
}

void close_resources() {
    governor_off();
    // Deliberate change: the handle is marked closed, so that a clean end after a failed open,
    // or a second close, never closes a handle that is not the file's.
    if (resource_handle != 0) {
        file_call(0x3E00);
        resource_handle = 0;
    }
    governor_on();
}

static const RestoreStepRegistration close_on_exit{RestoreStep::resource_file, close_resources};

void unpack_rle(pc::FarPtr block, uint16_t stored, uint16_t unpacked) {
    // A stream larger than its block cannot be moved to the block's end.
    if (stored > unpacked) data_file_error("a packed resource is larger than its block");
    uint8_t* const bytes = pc::host_ptr(block);
    uint16_t read = uint16_t(unpacked - stored);
    uint16_t write = 0;
    uint16_t remaining = stored;
    pc::move_memory(bytes + read, bytes, stored);
    while (remaining != 0) {
        if (bytes[read] == run_marker) {
            // A run record cut short by the end would be read past the block.
            if (remaining < run_record_size) data_file_error("a packed resource is cut short");
            const uint16_t count = pc::make_word(bytes[read + 1], bytes[read + 2]);
            const uint8_t value = bytes[read + 3];
            read = uint16_t(read + run_record_size);
            remaining = uint16_t(remaining - run_record_size);
            // A run must end inside the block, and must not overwrite the part of the stream
            // not yet read.
            if (write + count > unpacked) data_file_error("a packed resource expands past its size");
            if (write + count > read) data_file_error("a packed resource overwrites its own unread part");
            pc::fill_memory(bytes + write, value, count);
            write = uint16_t(write + count);
        } else {
            // A stretch of literals moves in one copy: the write position never passes the
            // read position, so it comes out as copying byte by byte would.
            uint16_t literals = 1;
            while (literals < remaining && bytes[read + literals] != run_marker) ++literals;
            pc::move_memory(bytes + write, bytes + read, literals);
            write = uint16_t(write + literals);
            read = uint16_t(read + literals);
            remaining = uint16_t(remaining - literals);
        }
    }
    // A stream that expands to less than its size leaves the block's end unset.
    if (write != unpacked) data_file_error("a packed resource expands short of its size");
}

}  // namespace PROGRAM_NAMESPACE
