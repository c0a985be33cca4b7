#pragma once
#include <cstdint>

// How far apart two screen colours look, to normal colour vision and to the three kinds
// of dichromacy, for the tests that judge the host's colour sets.
namespace test_support {

enum class Vision { normal, protanopia, deuteranopia, tritanopia };

// CIELAB under D65.
struct Lab {
    double l, a, b;
};

// An sRGB colour (0xRRGGBB) as that vision sees it: for the dichromacies the simulation
// of Machado, Oliveira and Fernandes (2009) at full severity, on linear RGB, clipped to
// the screen's range, then in CIELAB.
Lab lab_seen(uint32_t rgb, Vision vision);

// The CIEDE2000 colour difference (Sharma, Wu and Dalal's formulation).
double ciede2000(const Lab& first, const Lab& second);

}  // namespace test_support
