#include "data/rle.h"

#include <stdexcept>

#include "system/data_file_format.h"

namespace sunny_data {

namespace {

using data_file_format::run_marker;
using data_file_format::run_record_size;

constexpr std::size_t shortest_run = 4;
constexpr std::size_t longest_run = 0xFFFF;

void put_run(Bytes& stream, std::size_t count, std::uint8_t value) {
    stream.push_back(run_marker);
    stream.push_back(static_cast<std::uint8_t>(count >> 8));
    stream.push_back(static_cast<std::uint8_t>(count & 0xFF));
    stream.push_back(value);
}

// Calls item(stored, expanded) for each item of the stream in order.
template <typename Visit>
void for_each_item(const Bytes& stream, Visit item) {
    for (std::size_t i = 0; i < stream.size();) {
        if (stream[i] != run_marker) {
            item(std::size_t{1}, std::size_t{1}, i);
            ++i;
            continue;
        }
        if (i + run_record_size > stream.size()) throw std::invalid_argument("run record cut short");
        item(std::size_t{run_record_size}, static_cast<std::size_t>(stream[i + 1] << 8 | stream[i + 2]), i);
        i += run_record_size;
    }
}

}  // namespace

Bytes pack_rle(const Bytes& data) {
    Bytes stream;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t run = 1;
        while (i + run < data.size() && data[i + run] == data[i] && run < longest_run) ++run;
        if (run >= shortest_run || data[i] == run_marker) {
            put_run(stream, run, data[i]);
        } else {
            stream.insert(stream.end(), data.begin() + static_cast<std::ptrdiff_t>(i),
                          data.begin() + static_cast<std::ptrdiff_t>(i + run));
        }
        i += run;
    }
    return stream;
}

bool meets_in_place_condition(const Bytes& stream) {
    std::vector<std::pair<std::size_t, std::size_t>> items;
    for_each_item(stream, [&](std::size_t stored, std::size_t expanded, std::size_t) {
        items.emplace_back(stored, expanded);
    });
    long long surplus = 0;  // expanded minus stored, over the suffix
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        surplus += static_cast<long long>(it->second) - static_cast<long long>(it->first);
        if (surplus < 0) return false;
    }
    return true;
}

std::optional<Bytes> pack_if_smaller(const Bytes& data) {
    Bytes stream = pack_rle(data);
    if (stream.size() >= data.size() || !meets_in_place_condition(stream)) return std::nullopt;
    return stream;
}

Bytes unpack_rle(const Bytes& stream) {
    Bytes data;
    for_each_item(stream, [&](std::size_t stored, std::size_t expanded, std::size_t at) {
        if (stored == 1) data.push_back(stream[at]);
        else data.insert(data.end(), expanded, stream[at + 3]);
    });
    return data;
}

}  // namespace sunny_data
