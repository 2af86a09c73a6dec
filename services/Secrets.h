#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace services {

// Unguessable bytes, as twice as many hexadecimal digits.
std::string randomHex(std::size_t byteCount);

// The SHA-256 digest, in hexadecimal digits.
std::string digestOf(std::string_view text);

// The 16 bytes under which access tokens travel to the score server. They come from the first of: `keyFile` unless it
// is empty, the variable ZANTOVI_CIPHER_KEY, and "cipher.key" in `folder`, which is made at random on first use.
// A key is written as 32 hexadecimal digits or as its 16 characters. Nothing on failure, with the reason in `problem`.
std::optional<std::string> loadCipherKey(const std::string& keyFile, const std::string& folder, std::string& problem);

// Makes a folder, with its parents, that only its owner may enter. Answers the error number of a failure, or 0.
int makePrivateFolder(const std::string& path);

// Makes an empty file that only its owner may read or write, or takes those rights from the others on one that exists.
// Answers the error number of a failure, or 0.
int makePrivateFile(const std::string& path);

// Replaces a file, all at once, by one that only its owner may read.
bool writePrivateFile(const std::string& path, std::string_view bytes);

// The first line of a file, or nothing when it cannot be read, and then `error` gets the reason.
std::optional<std::string> readFirstLine(const std::string& path, int* error = nullptr);

}  // namespace services
