#pragma once

// Whether the host has a connection to the internet just now.
bool HasInternetConnection();
