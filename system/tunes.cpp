#include "system/tunes.h"

namespace PROGRAM_NAMESPACE {

// A march in C major for the entry form, from B2 to D4. It opens with a slide from
// C down through a low B flat, comes home to C4 after four bars and to C3 after
// eight, then repeats the slide and climbs to D4 before the last cadence on C3.
// Lengths 37, 75 and 114 are eighths, quarters and dotted quarters.
constinit const std::array<uint16_t, 80> opening_tune_divisors{
    4553, 4829, 5209, 4829, 5209, 5414, 6078, 7227, 6822, 7227,
    6822, 6078, 6078, 4553, 4829, 5209, 4829, 5209, 5414, 6078,
    5414, 4829, 4057, 4553, 6078, 7227, 6822, 6078, 7227, 6822,
    6078, 5414, 6078, 6822, 7227, 8113, 6822, 6078, 5414, 6822,
    6078, 5414, 7227, 8113, 9619, 8113, 9105, 6078, 4553, 4829,
    5209, 4829, 5209, 5414, 6078, 7227, 6822, 6078, 5414, 4829,
    4553, 4829, 4553, 4057, 4553, 4829, 5414, 4829, 6078, 5414,
    6078, 6822, 6078, 7227, 6078, 7227, 8113, 9619, 9105, 0,
};

constinit const std::array<uint16_t, 79> opening_tune_lengths{
    75, 75, 37, 37, 37, 37, 75, 75, 75, 37,
    37, 75, 75, 75, 75, 37, 37, 37, 37, 37,
    37, 37, 37, 114, 37, 37, 37, 75, 37, 37,
    75, 75, 37, 37, 75, 75, 37, 37, 75, 37,
    37, 75, 37, 37, 37, 37, 114, 37, 75, 75,
    37, 37, 37, 37, 75, 75, 75, 75, 37, 37,
    75, 37, 37, 75, 37, 37, 75, 75, 75, 37,
    37, 75, 75, 75, 114, 37, 37, 37, 75,
};

#if defined(PROGRAM_GAME)
constinit const Tune opening_tune{opening_tune_divisors.data(), opening_tune_lengths.data()};

namespace {

// A song in G major for the airport, from D4 to E5: it climbs the G chord, rests on
// D, answers on a held G, sings a higher middle phrase from E5 and ends on a held G.
// Lengths 100, 200 and 300 are eighths, quarters and dotted quarters; 500 is a hold.
constexpr std::array<uint16_t, 45> airport_tune_divisors{
    4056, 3042, 2414, 2028, 2414, 2276, 2707, 3219, 4056, 3042,
    2414, 2028, 2414, 2276, 2414, 2707, 3219, 3042, 1809, 2028,
    2276, 2414, 3042, 2276, 2414, 2707, 3042, 3614, 2028, 2276,
    2414, 2707, 3219, 3042, 2707, 2414, 3042, 2707, 4056, 3042,
    2414, 2707, 3219, 3042, 0,
};

constexpr std::array<uint16_t, 44> airport_tune_lengths{
    100, 200, 200, 300, 100, 200, 200, 200, 200, 200,
    200, 300, 100, 100, 100, 100, 100, 500, 200, 100,
    100, 200, 200, 200, 100, 100, 200, 200, 200, 100,
    100, 200, 200, 100, 100, 100, 100, 300, 100, 300,
    100, 200, 200, 500,
};

}  // namespace

constinit const Tune airport_tune{airport_tune_divisors.data(), airport_tune_lengths.data()};
#endif

}  // namespace PROGRAM_NAMESPACE
