#include "pc/program.h"

#include <cstring>

#include "pc/machine.h"

namespace pc {

constexpr uint32_t data_segment_size = 0x10000;

FarPtr reserve_static_area(uint16_t size) {
    Machine& m = machine();
    const uint32_t start = m.static_area_top;
    // Areas start on even addresses, as a compiler lays out word data.
    const uint32_t end = start + size + (size & 1u);
    if (end > data_segment_size) throw ProgramExit{255};
    m.static_area_top = uint16_t(end);
    return FarPtr{uint16_t(start), data_segment};
}

FarPtr reserve_static_text(const char* text) {
    const size_t length = std::strlen(text) + 1;
    const FarPtr area = reserve_static_area(uint16_t(length));
    std::memcpy(host_ptr(area), text, length);
    return area;
}

const char* program_name(const ProgramImage& program) { return program.name; }

int run_program(const ProgramImage& program) {
    Machine& m = machine();
    m.static_area_top = 0;
    m.interrupts_on = true;
    m.game_port_polls = {};
    program.globals().reset_all();
    int code = 0;
    try {
        program.entry();
    } catch (const ProgramExit& exit) {
        code = exit.code;
    } catch (const MachineStop& stop) {
        code = stop.code;
    }
    return code;
}

}  // namespace pc
