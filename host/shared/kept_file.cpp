#include "host/shared/kept_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace host_shared {

namespace {

namespace fs = std::filesystem;

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes it now, for the error a write-back may report only here.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// One line on standard error about the file; control characters in its name are shown as
// '?', so that the line stays one line whatever the name.
void say(const fs::path& file, const std::string& what) {
    std::string name = file.string();
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    std::cerr << ("Sunny Jet: " + name + " " + what + "\n") << std::flush;
}

std::string reason(int error) { return std::strerror(error); }

// What a file that is not a plain one is, in a player's words.
std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something else";
}

// read(2) and write(2) again where a signal cut them short.
ssize_t read_some(int fd, char* into, std::size_t most) {
    ssize_t got;
    do got = ::read(fd, into, most);
    while (got < 0 && errno == EINTR);
    return got;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put == 0) errno = ENOSPC;
        if (put <= 0) return false;
        bytes.remove_prefix(std::size_t(put));
    }
    return true;
}

// Makes the folder and any missing above it, each only for the player (0700); a folder
// already there is left as it is. Returns 0 or the error.
int make_folder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    if (errno != ENOENT || !folder.has_relative_path() || folder.parent_path() == folder) return errno;
    if (const int error = make_folder(folder.parent_path())) return error;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// The temporary names tried for a kept file, in order: the usual one beside it, then
// names of this process's own. Each is created exclusively, so that whatever is already
// at a name (a link, a file left by a run that was killed, another run's) is passed over
// and never followed or overwritten.
std::string temporary_name(const std::string& kept, int attempt) {
    if (attempt == 0) return kept + ".new";
    return kept + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
}
constexpr int temporary_names = 8;

std::optional<fs::path> xdg_home(const char* variable, const fs::path& under_home) {
    const char* set = std::getenv(variable);
    if (set != nullptr && set[0] == '/') return fs::path(set);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / under_home;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> read_kept_file(const fs::path& file, std::size_t largest) {
    if (file.empty()) return std::nullopt;
    // Without blocking: a pipe opened for reading would wait for a writer.
    const Descriptor in(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!in.valid()) {
        // A folder on the way that is missing, or a file in its place, means no file.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        say(file, errno == ELOOP ? "is a symbolic link: it is not followed, and not read"
                                 : "cannot be read (" + reason(errno) + ")");
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(in.get(), &status) != 0) {
        say(file, "cannot be read (" + reason(errno) + ")");
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        say(file, "is " + kind_of(status.st_mode) + ", not a plain file: it is not read");
        return std::nullopt;
    }
    const std::string too_large = "is larger than " + std::to_string(largest) + " bytes: it is not read";
    if (status.st_size < 0 || std::uintmax_t(status.st_size) > largest) {
        say(file, too_large);
        return std::nullopt;
    }
    // The size is only a hint (a file of /proc says 0, a file may grow while it is read):
    // the reading itself stops past the largest size.
    std::string bytes;
    for (;;) {
        const std::size_t start = bytes.size();
        bytes.resize(start + 65536);
        const ssize_t got = read_some(in.get(), bytes.data() + start, 65536);
        if (got < 0) {
            say(file, "cannot be read (" + reason(errno) + ")");
            return std::nullopt;
        }
        bytes.resize(start + std::size_t(got));
        if (bytes.size() > largest) {
            say(file, too_large);
            return std::nullopt;
        }
        if (got == 0) return bytes;
    }
}

bool write_kept_file(const fs::path& file, std::string_view bytes) {
    if (file.empty()) return false;
    if (!file.has_filename() || file.filename() == "." || file.filename() == "..") {
        say(file, "is not kept: it names a folder, not a file");
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (const int error = make_folder(folder)) {
        say(file, "is not kept: its folder cannot be made (" + reason(error) + ")");
        return false;
    }
    const Descriptor place(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    if (!place.valid()) {
        say(file, "is not kept: its folder cannot be opened (" + reason(errno) + ")");
        return false;
    }
    const std::string kept = file.filename().string();
    std::string written;
    int fd = -1;
    for (int attempt = 0; attempt < temporary_names && fd < 0; ++attempt) {
        written = temporary_name(kept, attempt);
        fd = ::openat(place.get(), written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        say(file, "is not kept: no new file can be made beside it (" + reason(errno) + ")");
        return false;
    }
    Descriptor out(fd);
    // Flushed to the disk before the rename, so that a crash leaves the old file or the
    // new one whole, never an empty one.
    int error = 0;
    if (!write_all(out.get(), bytes) || ::fsync(out.get()) != 0) error = errno;
    if (!out.close() && error == 0) error = errno;
    if (error == 0 && ::renameat(place.get(), written.c_str(), place.get(), kept.c_str()) != 0) error = errno;
    if (error == 0) {
        // The rename itself is made lasting; a file system that cannot flush a folder
        // still holds the new file.
        ::fsync(place.get());
        return true;
    }
    ::unlinkat(place.get(), written.c_str(), 0);
    say(file, "is not kept (" + reason(error) + ")");
    return false;
}

bool remove_kept_file(const fs::path& file) {
    if (file.empty()) return true;
    // unlink removes a link itself, never what it points at.
    if (::unlink(file.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
    say(file, "cannot be removed (" + reason(errno) + ")");
    return false;
}

std::optional<fs::path> config_home() { return xdg_home("XDG_CONFIG_HOME", ".config"); }

std::optional<fs::path> state_home() { return xdg_home("XDG_STATE_HOME", fs::path(".local") / "state"); }

}  // namespace host_shared
