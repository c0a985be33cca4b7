#include "pc/bios_video.h"

#include "pc/machine_readings.h"
#include "pc/machine.h"
#include "pc/ports.h"

namespace pc {

namespace {

struct CgaMode {
    uint8_t mode_register;
    uint8_t colour_register;
    bool text;
};

// What a CGA BIOS writes to 3D8h/3D9h for each mode it sets.
CgaMode cga_mode_for(uint8_t mode) {
    switch (mode) {
        case 0: return {0x2C, 0x30, true};
        case 1: return {0x28, 0x30, true};
        case 2: return {0x2D, 0x30, true};
        case 3: return {0x29, 0x30, true};
        case 4: return {0x2A, 0x30, false};
        case 5: return {0x2E, 0x30, false};
        case 6: return {0x1E, 0x3F, false};
        default: return {0x29, 0x30, true};
    }
}

void set_mode(uint8_t mode) {
    const CgaMode cga = cga_mode_for(mode & 0x7F);
    // Video off while the screen is cleared, as the BIOS does.
    out_port(port_cga_mode, cga.mode_register & 0xF7);
    uint8_t* video = host_ptr({0, video_segment});
    if (cga.text) {
        for (uint16_t i = 0; i < video_memory_size; i += 2) {
            video[i] = ' ';
            video[i + 1] = 0x07;
        }
    } else {
        for (uint16_t i = 0; i < video_memory_size; ++i) video[i] = 0;
    }
    spend(video_memory_size * cost_profile().video_byte);
    machine().memory[linear_address({bios_video_mode_offset, bios_data_segment})] = mode & 0x7F;
    out_port(port_cga_mode, cga.mode_register);
    out_port(port_cga_colour, cga.colour_register);
}

}  // namespace

void bios_video_service(RegisterSet& regs) {
    switch (high_byte(regs.ax)) {
        case 0x00: set_mode(low_byte(regs.ax)); break;
        // 10h (the EGA/VGA palette registers) and everything else: a CGA has no such service.
        default: break;
    }
}

}  // namespace pc
