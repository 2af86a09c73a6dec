#pragma once

#include <string>

class SharedMethods {
public:
    // The decimal number that the text begins with, after any white space; 0 when there is none.
    static unsigned long long SToULL(const std::string& text);
};
