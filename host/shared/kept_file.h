#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host_shared {
// The bytes of a regular file of at most `largest` bytes: opened without blocking and
// without following a link at the last step, checked after opening. Anything else (missing,
// a link, a FIFO, a device, a directory, too large, unreadable) gives nothing, with at most
// one line on standard error (none for a file that is simply missing).
std::optional<std::string> read_kept_file(const std::filesystem::path& file, std::size_t largest);
// Keeps `bytes` as `file`: a new file created exclusively (O_EXCL|O_NOFOLLOW) under a fresh
// name in the same folder, written, flushed, renamed over the old one; the folder is made
// (mode 0700) where missing. Returns false where it could not, with at most one line on
// standard error, never writing anywhere else and never waiting.
bool write_kept_file(const std::filesystem::path& file, std::string_view bytes);
// Removes a kept file (not following a link); true where it is gone.
bool remove_kept_file(const std::filesystem::path& file);
// The XDG base folders: the variable where it holds an absolute path (a relative one is
// ignored, as the XDG rules say), else $HOME/.config or $HOME/.local/state; nothing where
// neither can be worked out.
std::optional<std::filesystem::path> config_home();
std::optional<std::filesystem::path> state_home();
}  // namespace host_shared
