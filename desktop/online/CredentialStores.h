#pragma once

#include "engine/storage/Credentials.h"

// Keeps each secret in a file of its own that only its owner may read. The names are the game's own constants.
std::unique_ptr<engine::CredentialStore> makeFileCredentials(std::string folder);

// Keeps secrets in the desktop's Secret Service, and in `fallback` where there is none or it refuses.
std::unique_ptr<engine::CredentialStore> makeKeyringCredentials(std::unique_ptr<engine::CredentialStore> fallback);
