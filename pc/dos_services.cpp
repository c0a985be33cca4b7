#include "pc/dos_services.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "pc/keyboard_buffer.h"
#include "pc/machine.h"
#include "pc/program.h"

namespace pc {

namespace {

constexpr uint16_t error_file_not_found = 2;
constexpr uint16_t error_path_not_found = 3;
constexpr uint16_t error_too_many_open_files = 4;
constexpr uint16_t error_access_denied = 5;
constexpr uint16_t error_invalid_handle = 6;
constexpr uint16_t error_invalid_access = 12;
constexpr uint16_t error_general_failure = 0x1F;
constexpr uint16_t first_file_handle = 5;
constexpr size_t max_open_files = 15;

uint16_t succeed(uint16_t flags) { return uint16_t(flags & ~carry_flag); }

uint16_t fail(RegisterSet& regs, uint16_t flags, uint16_t error) {
    regs.ax = error;
    return uint16_t(flags | carry_flag);
}

// A console input begins a program's poll, after which the game port counts a press
// (ports.cpp).
uint16_t console_input(RegisterSet& regs, uint16_t flags) {
    machine().console_input_since_game_port = true;
    const int character = read_console_character();
    regs.ax = make_word(high_byte(regs.ax), character < 0 ? 0 : uint8_t(character));
    return character < 0 ? uint16_t(flags | zero_flag) : uint16_t(flags & ~zero_flag);
}

// A name in the current directory only: a program can reach no other file, whatever
// its string holds.
bool is_bare_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

std::string string_at(FarPtr p) {
    const char* text = reinterpret_cast<const char*>(host_ptr(p));
    return std::string(text, strnlen(text, 128));
}

// Deliberate change: only a regular file opens. A directory, a FIFO or a device in its
// place is refused before it is opened (opening a FIFO would wait for a writer), and once more on what
// was opened, without waiting, in case the name changed in between.
uint16_t open_file(RegisterSet& regs, uint16_t flags) {
    Machine& m = machine();
    const std::string name = string_at({regs.dx, regs.ds});
    if ((low_byte(regs.ax) & 0x07) != 0) return fail(regs, flags, error_invalid_access);
    if (!is_bare_name(name)) return fail(regs, flags, error_path_not_found);
    if (m.files.size() >= max_open_files) return fail(regs, flags, error_too_many_open_files);
    const std::string path = m.config.drive_directory + "/" + name;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return fail(regs, flags, error_file_not_found);
    if (!S_ISREG(status.st_mode)) return fail(regs, flags, error_access_denied);
    OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.descriptor() < 0) {
        return fail(regs, flags, errno == EACCES || errno == EPERM ? error_access_denied : error_file_not_found);
    }
    if (::fstat(file.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return fail(regs, flags, error_access_denied);
    }
    uint16_t handle = first_file_handle;
    while (m.files.count(handle) != 0) ++handle;
    m.files.emplace(handle, std::move(file));
    regs.ax = handle;
    return succeed(flags);
}

// Reads what the request asks for from the host's file, at the file's position; fewer
// bytes only at the end of the file.
uint16_t read_file(RegisterSet& regs, uint16_t flags) {
    auto found = machine().files.find(regs.bx);
    if (found == machine().files.end()) return fail(regs, flags, error_invalid_handle);
    OpenFile& file = found->second;
    uint8_t* destination = host_ptr({regs.dx, regs.ds});
    uint16_t count = 0;
    while (count < regs.cx) {
        const ssize_t got = ::pread(file.descriptor(), destination + count, regs.cx - count, off_t(file.position) + count);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(regs, flags, error_access_denied);
        }
        count = uint16_t(count + got);
    }
    spend(count * cost_profile().memory_byte);
    file.position += count;
    regs.ax = count;
    return succeed(flags);
}

uint16_t seek_file(RegisterSet& regs, uint16_t flags) {
    auto found = machine().files.find(regs.bx);
    if (found == machine().files.end()) return fail(regs, flags, error_invalid_handle);
    OpenFile& file = found->second;
    const int64_t distance = int32_t(uint32_t(regs.cx) << 16 | regs.dx);
    int64_t base = 0;
    switch (low_byte(regs.ax)) {
        case 0: base = 0; break;
        case 1: base = file.position; break;
        case 2: {
            struct stat status {};
            if (::fstat(file.descriptor(), &status) != 0) return fail(regs, flags, error_general_failure);
            base = int64_t(status.st_size);
            break;
        }
        default: return fail(regs, flags, 1);
    }
    const int64_t position = base + distance;
    if (position < 0 || position > 0xFFFFFFFFll) return fail(regs, flags, 0x19);
    file.position = uint32_t(position);
    regs.dx = uint16_t(file.position >> 16);
    regs.ax = uint16_t(file.position);
    return succeed(flags);
}

uint16_t close_file(RegisterSet& regs, uint16_t flags) {
    if (machine().files.erase(regs.bx) == 0) return fail(regs, flags, error_invalid_handle);
    return succeed(flags);
}

// Writing goes only to standard output and standard error: the programs write no files.
uint16_t write_file(RegisterSet& regs, uint16_t flags) {
    if (regs.bx != 1 && regs.bx != 2) return fail(regs, flags, error_access_denied);
    const char* text = reinterpret_cast<const char*>(host_ptr({regs.dx, regs.ds}));
    std::ostream& out = regs.bx == 1 ? std::cout : std::cerr;
    out.write(text, regs.cx);
    out.flush();
    regs.ax = regs.cx;
    return succeed(flags);
}

// A failure on the host's side (no memory, a stream error) becomes a DOS error: no
// exception goes through the program.
template <uint16_t (*service)(RegisterSet&, uint16_t)>
uint16_t host_guarded(RegisterSet& regs, uint16_t flags) {
    try {
        return service(regs, flags);
    } catch (const std::exception&) {
        return fail(regs, flags, error_general_failure);
    }
}

}  // namespace

OpenFile::OpenFile(OpenFile&& other) noexcept
    : position(other.position), descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        position = other.position;
    }
    return *this;
}

OpenFile::~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

size_t open_file_count() { return machine().files.size(); }

uint16_t dos_service(RegisterSet& regs, uint16_t flags) {
    Machine& m = machine();
    switch (high_byte(regs.ax)) {
        case 0x06:
            // Direct console input when DL is FFh; console output is not modelled.
            if (low_byte(regs.dx) != 0xFF) return flags;
            if (m.host != nullptr) m.host->console_input();
            flags = console_input(regs, flags);
            note_keyboard_poll(low_byte(regs.ax));
            return flags;
        case 0x0C:
            flush_keyboard_buffer();
            if (low_byte(regs.ax) == 0x06 && low_byte(regs.dx) == 0xFF) return console_input(regs, flags);
            return flags;
        case 0x25:
            std::memcpy(&m.memory[low_byte(regs.ax) * 4u], &regs.dx, 2);
            std::memcpy(&m.memory[low_byte(regs.ax) * 4u + 2], &regs.ds, 2);
            return flags;
        case 0x35:
            std::memcpy(&regs.bx, &m.memory[low_byte(regs.ax) * 4u], 2);
            std::memcpy(&regs.es, &m.memory[low_byte(regs.ax) * 4u + 2], 2);
            return flags;
        case 0x3D: return host_guarded<open_file>(regs, flags);
        case 0x3E: return host_guarded<close_file>(regs, flags);
        case 0x3F: return host_guarded<read_file>(regs, flags);
        case 0x40: return host_guarded<write_file>(regs, flags);
        case 0x42: return host_guarded<seek_file>(regs, flags);
        case 0x4C: throw ProgramExit{low_byte(regs.ax)};
        default: return flags;
    }
}

}  // namespace pc
