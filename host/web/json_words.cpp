/*
 * Builds a quoted JSON string byte by byte: a"b comes out as "a\"b".
 */
#include "host/web/json_words.h"

namespace web_host {

std::string json_string(std::string_view words) {
    std::string text = "\"";
    for (const char c : words) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + '"';
}

}  // namespace web_host
