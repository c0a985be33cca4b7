#pragma once
#include <cstdint>

#include "pc/far_pointer.h"
#include "system/program_build.h"

// Copies between image records in memory, clipped at the edges of the larger one.
namespace PROGRAM_NAMESPACE {

// The background byte the latest mask_combine sampled (work byte 63).
extern uint16_t probe_byte;

int16_t buffer_get_image(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr record);
void buffer_put_image(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr record);
int16_t draw_sprite(int16_t x, int16_t y, pc::FarPtr buffer, pc::FarPtr sprite, pc::FarPtr mask, pc::FarPtr work,
                    pc::FarPtr save);
void move_sprite(int16_t new_x, int16_t new_y, int16_t old_x, int16_t old_y, pc::FarPtr buffer, pc::FarPtr sprite,
                 pc::FarPtr mask, pc::FarPtr work, pc::FarPtr save);
void mask_combine(uint16_t count, const uint8_t* sprite, const uint8_t* mask, uint8_t* work);
void scroll_playfield(pc::FarPtr playfield, pc::FarPtr strip);

}  // namespace PROGRAM_NAMESPACE
