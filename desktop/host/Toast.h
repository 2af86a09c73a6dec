#pragma once

#include <string>

// Shows a short notice over whatever scene is running, in place of the one before. It takes no input, and leaves by
// itself once there has been time to read it.
void showToast(const std::string& text);
