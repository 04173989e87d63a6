#pragma once
#include <cfenv>
#include <cmath>

// R(x): rounds to the nearest integer, halves to the even neighbour (R(0.5) = 0, R(1.5) = 2).
inline long long R(double x)
{
    return static_cast<long long>(std::nearbyint(x));
}
