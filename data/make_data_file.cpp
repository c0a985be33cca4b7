// Writes "KPX_AIRD.DB" from the picture sources: make_data_file OUTPUT_PATH
#include <fstream>
#include <iostream>

#include "data_file.h"
#include "resource_set.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_data_file OUTPUT_PATH\n";
        return 2;
    }
    const auto file = sunny_data::build_data_file(sunny_data::build_resources(),
                                                  {sunny_data::resource::airport_scene});
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
