#pragma once

#include <string>

namespace services {

// An account's picture, as a square PNG: a plush animal whose kind and colours follow from the id.
std::string portraitPng(const std::string& id, int side);

}  // namespace services
