#pragma once
#include <cstddef>

// The pitch of a tone in samples, as a speaker cone gives it: the cone turns each edge
// of the square wave into a spike that rings on, so a cycle can cross zero several
// times, but it crosses half its peak upwards once, after it has been under minus half.
namespace test_support {

// Cycles a second between samples from and to at `rate` samples a second, from the
// first to the last upward crossing of half the stretch's peak (each placed between its
// two samples); 0 where fewer than two cycles are found.
double measured_pitch(const float* samples, size_t from, size_t to, double rate);

}  // namespace test_support
