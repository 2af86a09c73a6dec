#pragma once

#include <string>

#include "engine/storage/Credentials.h"

// Keeps each secret in a file of its own that only its owner may read. The names are the game's own constants.
std::unique_ptr<engine::CredentialStore> makeFileCredentials(std::string folder);

// One line for the player when a login kept in the folder is there but cannot be read, as when another user's run left
// it behind; else empty. Such a file is no missing login: nothing may replace it.
std::string findUnreadableCredential(const std::string& folder);

// Keeps secrets in the desktop's Secret Service, and in `fallback` where there is none or it refuses.
std::unique_ptr<engine::CredentialStore> makeKeyringCredentials(std::unique_ptr<engine::CredentialStore> fallback);
