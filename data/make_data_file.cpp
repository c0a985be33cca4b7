// Writes "KPX_AIRD.DB" from the picture sources: make_data_file OUTPUT_PATH [--unpacked]
// With --unpacked every resource is stored as it is (the fuzzer's seeds take both forms).
#include <fstream>
#include <iostream>
#include <string>

#include "data/data_file.h"
#include "data/resource_set.h"

int main(int argc, char** argv) {
    const bool unpacked = argc == 3 && std::string(argv[2]) == "--unpacked";
    if (argc != 2 && !unpacked) {
        std::cerr << "usage: make_data_file OUTPUT_PATH [--unpacked]\n";
        return 2;
    }
    const auto resources = sunny_data::build_resources();
    std::set<int> raw{sunny_data::resource::airport_scene};
    if (unpacked) {
        for (int n = 0; n < static_cast<int>(resources.size()); ++n) raw.insert(n);
    }
    const auto file = sunny_data::build_data_file(resources, raw);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
