/*
 * Reads a decimal number from text with strtoull, which answers the largest unsigned long long on
 * overflow.
 */
#include "Classes/foundation/shared/SharedMethods.h"

#include <cstdlib>

unsigned long long SharedMethods::SToULL(const std::string& text) {
    return std::strtoull(text.c_str(), nullptr, 10);
}
