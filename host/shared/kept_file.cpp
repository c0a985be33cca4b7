/*
 * Reads, replaces and removes small files that a host keeps between runs, and finds the XDG
 * folders for them, on POSIX calls. A read checks the opened descriptor and returns the whole file
 * or nothing. A write goes to a new file beside the old one and takes its name only once it is
 * complete, so a failure before the rename leaves the old file as it was. Failures come back as
 * results, with a line on standard error for most.
 */
#include "host/shared/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>

namespace host_shared {

namespace {

void say(const std::filesystem::path& file, const char* what) {
    std::cerr << "Sunny Jet: " << file.string() << ": " << what << "\n";
}

// A folder from a variable that holds an absolute path, else from $HOME.
std::optional<std::filesystem::path> base_folder(const char* variable, const char* under_home) {
    if (const char* set = std::getenv(variable); set != nullptr && set[0] == '/') return std::filesystem::path(set);
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return std::filesystem::path(home) / under_home;
    return std::nullopt;
}

// Writes all of it, going on after an interrupted write.
bool write_all(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop could go round without end.
        if (written <= 0) return false;
        bytes.remove_prefix(size_t(written));
    }
    return true;
}

// Makes the folder and those above it that are missing, each of mode 0700.
bool make_folders(const std::filesystem::path& folder) {
    // A bare file name has an empty parent, the current folder, which needs no making; this also
    // ends the recursion for a relative path.
    if (folder.empty()) return true;
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode);
    if (!make_folders(folder.parent_path())) return false;
    // Another process may have made the folder since the stat above, so EEXIST is no failure.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::optional<std::string> read_kept_file(const std::filesystem::path& file, std::size_t largest) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno != ENOENT) say(file, std::strerror(errno));
        return std::nullopt;
    }
    struct stat status {};
    std::optional<std::string> bytes;
    // Asks the descriptor, not the path, which could by now name another file.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        say(file, "not a regular file");
    } else if (uint64_t(status.st_size) > largest) {
        say(file, "too large");
    } else {
        std::string read(size_t(status.st_size), '\0');
        size_t at = 0;
        while (at < read.size()) {
            const ssize_t got = ::read(descriptor, read.data() + at, read.size() - at);
            if (got < 0 && errno == EINTR) continue;
            // Reached at an error or where the file shrank after its size was taken; the short
            // result is then dropped. Bytes added since then are not read.
            if (got <= 0) break;
            at += size_t(got);
        }
        if (at == read.size()) {
            bytes = std::move(read);
        } else {
            say(file, "could not be read whole");
        }
    }
    ::close(descriptor);
    return bytes;
}

bool write_kept_file(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.parent_path();
    if (!make_folders(folder)) {
        say(folder, "cannot be made");
        return false;
    }
    std::random_device random;
    std::string name = ".";
    name += file.filename().string();
    name += '.';
    name += std::to_string(random());
    name += ".new";
    // In the same folder because rename cannot move a file to another file system, and within one
    // it replaces the old file in a single step.
    const std::filesystem::path fresh = folder / name;
    const int descriptor = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        say(fresh, std::strerror(errno));
        return false;
    }
    // Flushed before the rename, so that after a power cut the name does not stand for a file
    // whose bytes never reached the disk.
    const bool written = write_all(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Kept apart from the line above so that the descriptor is closed even where the write failed.
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(fresh.c_str(), file.c_str()) != 0) {
        say(file, std::strerror(errno));
        ::unlink(fresh.c_str());
        return false;
    }
    return true;
}

bool remove_kept_file(const std::filesystem::path& file) { return ::unlink(file.c_str()) == 0 || errno == ENOENT; }

std::optional<std::filesystem::path> config_home() { return base_folder("XDG_CONFIG_HOME", ".config"); }
std::optional<std::filesystem::path> state_home() { return base_folder("XDG_STATE_HOME", ".local/state"); }

}  // namespace host_shared
