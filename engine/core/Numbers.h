#pragma once

#include <climits>

namespace engine {

// Cuts a number toward zero. What an int cannot hold becomes the nearest int, and NaN becomes 0.
constexpr int saturatedInt(double value) {
    if (value >= INT_MAX) return INT_MAX;
    if (value <= INT_MIN) return INT_MIN;
    return value == value ? static_cast<int>(value) : 0;
}

// Whether the number is whole and an int holds it. NaN is not.
constexpr bool isWholeInt(double value) {
    return saturatedInt(value) == value;
}

// For sums of numbers that come from a file or a server, and so may be anything.
constexpr int saturatedSum(int a, int b) {
    return saturatedInt(static_cast<double>(a) + b);
}

}  // namespace engine
