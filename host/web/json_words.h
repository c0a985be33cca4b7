#pragma once
#include <string>
#include <string_view>

// Words handed to the page as JSON.
namespace web_host {

// The words as a JSON string: the host's words are plain, but a quote or a backslash
// still stays inside the string.
std::string json_string(std::string_view words);

}  // namespace web_host
