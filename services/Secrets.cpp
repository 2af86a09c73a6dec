/*
 * Makes random tokens and digests, finds the cipher key, and handles the files that hold private
 * data. loadCipherKey picks one source, reads its text and has parseKey turn that into 16 bytes; a
 * default key file is first written from randomHex if it does not exist. The file helpers report
 * failure through error numbers or empty results, which callers turn into messages.
 */
#include "services/Secrets.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

namespace services {
namespace {

constexpr std::size_t kKeySize = 16;
constexpr const char* kKeyVariable = "ZANTOVI_CIPHER_KEY";

std::string toHex(const std::vector<unsigned char>& bytes) {
    // Two digits per byte keep leading zeros, so 10 becomes "0a" and the length is always twice
    // the byte count.
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

std::optional<std::string> parseKey(const std::string& written) {
    // Sixteen characters are taken as they stand, even if all are hexadecimal digits.
    if (written.size() == kKeySize) return written;
    std::string key(kKeySize, '\0');
    std::size_t size = 0;
    const bool isHex =
        OPENSSL_hexstr2buf_ex(reinterpret_cast<unsigned char*>(key.data()), key.size(), &size, written.c_str(), '\0');
    // Fewer digits can decode well and still fill less than the key, so the size is checked too;
    // more than 32 do not fit the buffer and fail.
    if (!isHex || size != kKeySize) return std::nullopt;
    return key;
}

std::string defaultKeyFile(const std::string& folder) {
    const std::string path = folder + "/cipher.key";
    // An existing file is left alone, so the key stays the same from run to run. A failure here
    // needs no report, since reading the file then fails with its own error.
    if (access(path.c_str(), F_OK) != 0 && makePrivateFolder(folder) == 0)
        writePrivateFile(path, randomHex(kKeySize) + "\n");
    return path;
}

}  // namespace

std::string randomHex(std::size_t byteCount) {
    std::random_device source("/dev/urandom");
    std::vector<unsigned char> bytes(byteCount);
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source());
    return toHex(bytes);
}

std::string digestOf(std::string_view text) {
    std::vector<unsigned char> digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return toHex(digest);
}

std::optional<std::string> loadCipherKey(const std::string& keyFile, const std::string& folder, std::string& problem) {
    std::string source = kKeyVariable;
    std::optional<std::string> written;
    int error = 0;
    // A variable that is set but empty still counts as the source and is refused as a key; the
    // default file is not tried.
    if (const char* variable = std::getenv(kKeyVariable); variable && keyFile.empty()) {
        written = variable;
    } else {
        source = keyFile.empty() ? defaultKeyFile(folder) : keyFile;
        written = readFirstLine(source, &error);
    }
    auto key = written ? parseKey(*written) : std::nullopt;
    if (!written) {
        problem = fmt::format("cannot read the cipher key from {}: {}", source, std::strerror(error));
    } else if (!key) {
        problem = fmt::format("{} must hold 16 characters or 32 hexadecimal digits", source);
    }
    return key;
}

int makePrivateFolder(const std::string& path) {
    std::error_code failure;
    // A false result without an error means that the folder exists: this answers 0 and leaves its
    // permissions alone.
    if (!std::filesystem::create_directories(path, failure)) return failure.value();
    return chmod(path.c_str(), S_IRWXU) == 0 ? 0 : errno;
}

int makePrivateFile(const std::string& path) {
    // Without O_TRUNC, a file that exists keeps its contents.
    const int file = open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0) return errno;
    // One that an older version made as readable as its folder is closed to the others as well.
    struct stat status {};
    int error = fstat(file, &status) == 0 ? 0 : errno;
    // Only the owner's bits are kept: 0644 becomes 0600.
    if (error == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && fchmod(file, status.st_mode & S_IRWXU) != 0) {
        error = errno;
    }
    // An earlier error is kept over one from closing.
    if (close(file) != 0 && error == 0) error = errno;
    return error;
}

bool writePrivateFile(const std::string& path, std::string_view bytes) {
    // The draft lies beside the target, since rename replaces a file in one step only within one
    // file system. mkstemp makes it readable and writable by its owner alone.
    std::string draft = path + ".XXXXXX";
    const int file = mkstemp(draft.data());
    if (file < 0) return false;
    // A short write counts as a failure. The bytes are flushed before the rename, so a crash does
    // not leave the final name on a file without its contents.
    const bool written = write(file, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(file) == 0;
    // close comes first in the test so that the file is closed even when writing failed.
    if (close(file) == 0 && written && rename(draft.c_str(), path.c_str()) == 0) return true;
    unlink(draft.c_str());
    return false;
}

std::optional<std::string> readFirstLine(const std::string& path, int* error) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string line;
    int failure = file < 0 ? errno : 0;
    // Reads blocks until one brings a line break, so a long file is not read whole. An interrupted
    // read is tried again.
    for (char block[256]; failure == 0 && line.find('\n') == std::string::npos;) {
        const ssize_t count = read(file, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) failure = errno;
        if (count <= 0) break;
        line.append(block, static_cast<std::size_t>(count));
    }
    if (file >= 0) close(file);
    if (error) *error = failure;
    if (failure != 0) return std::nullopt;
    // Without a line break, find gives npos and the whole text is the line; an empty file gives an
    // empty line, not a failure.
    line.resize(std::min(line.find('\n'), line.size()));
    return line;
}

}  // namespace services
