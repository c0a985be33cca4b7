#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Host convenience: the rest a play-time limit called for, kept until a parent's gesture,
// so that closing the window and starting it again does not undo it. The record is one
// exact line; anything else where it is kept (a damaged file, another file, a link) is no
// rest, with a line on standard error, so that a fault never locks a child out.
namespace host_shared {

// The bytes a kept rest is.
constexpr std::string_view rest_record = "sunny-jet rest\n";

// The window's file for the rest, in the state folder; nothing where there is none.
std::optional<std::filesystem::path> rest_file();
// Whether bytes read from where a rest is kept (`where`: a file, the page's storage;
// nothing: none kept there) are a rest; bytes that are not the record say so on standard
// error.
bool holds_rest(const std::optional<std::string>& bytes, std::string_view where);
// Whether a rest is kept in the file, read strictly through read_kept_file.
bool rest_kept(const std::filesystem::path& file);

}  // namespace host_shared
