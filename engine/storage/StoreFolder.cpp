#include "engine/storage/StoreFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kLockName = "store.lock";
constexpr mode_t kOwnerOnly = 0600;

enum class Sync { ToDisk, Lazily };

struct BeforeSync {
    std::mutex mutex;
    std::function<void()> wait;
};

BeforeSync& beforeSync() {
    static auto* instance = new BeforeSync;
    return *instance;
}

int syncFile(int file) {
    std::function<void()> wait;
    {
        const std::lock_guard lock(beforeSync().mutex);
        wait = beforeSync().wait;
    }
    if (wait) wait();
    return fsync(file);
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// What reading one of the files found. A file that could not be read is not damaged: nothing may replace it.
struct Read {
    bool found = false;
    // 0, or why the file could not be read.
    int error = 0;
    std::optional<StoredValues> values;
};

Read readValues(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        const int error = errno;
        return error == ENOENT ? Read{} : Read{.found = true, .error = error};
    }
    std::string bytes;
    char block[1 << 16];
    int error = 0;
    for (;;) {
        const ssize_t count = read(file, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) error = errno;
        if (count <= 0) break;
        bytes.append(block, static_cast<std::size_t>(count));
    }
    close(file);
    if (error != 0) return {.found = true, .error = error};
    return {.found = true, .values = decodeStore(bytes)};
}

std::string unreadable(const std::string& path, int error) {
    return fmt::format("Cannot read the saved game {}: {}.", path, std::strerror(error));
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Whatever happens, `path` holds either its old bytes or all of the new ones. Answers the error number, or 0.
int replaceFile(const std::string& path, std::string_view bytes, Sync sync) {
    const std::string draft = path + ".new";
    // The folder's lock keeps every other copy of the game out, so a draft that is there already was left by a crash,
    // perhaps of a run as another user, whose file this one could not open again.
    unlink(draft.c_str());
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kOwnerOnly);
    if (file < 0) return errno;
    int error = writeAll(file, bytes) && (sync == Sync::Lazily || syncFile(file) == 0) ? 0 : errno;
    if (close(file) != 0 && error == 0) error = errno;
    if (error == 0 && rename(draft.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) unlink(draft.c_str());
    return error;
}

// Makes a rename in the folder last through a power cut.
void syncFolder(const std::string& path) {
    const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    syncFile(folder);
    close(folder);
}

// Renames the file to a name that is still free, and answers that name.
std::optional<std::string> setAside(const std::string& path) {
    for (int number = 1;; ++number) {
        std::string aside = fmt::format("{}.damaged-{}", path, number);
        if (exists(aside)) continue;
        if (rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
        return aside;
    }
}

}  // namespace

StoreFolder::~StoreFolder() {
    if (m_lock >= 0) close(m_lock);
}

Store::OpenResult StoreFolder::open(StoredValues& values) {
    if (std::string problem = lock(); !problem.empty()) return {false, std::move(problem)};

    Read file = readValues(pathOf(kFileName));
    Read copy = readValues(pathOf(kCopyName));
    for (const auto& [result, name] : {std::pair(&file, kFileName), std::pair(&copy, kCopyName)}) {
        if (result->error != 0) return {false, unreadable(pathOf(name), result->error)};
    }
    if (file.values) {
        values = std::move(*file.values);
        // The copy is written lazily, so a crash may have left it behind.
        if (copy.values != values) replaceFile(pathOf(kCopyName), encodeStore(values), Sync::Lazily);
        return {true};
    }
    if (!file.found && !copy.found) return {true};
    return recover(std::move(copy.values), values);
}

std::string StoreFolder::lock() {
    std::error_code error;
    std::filesystem::create_directories(m_path, error);
    if (!error && access(m_path.c_str(), W_OK) == 0) {
        m_lock = ::open(pathOf(kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
    }
    if (m_lock < 0) {
        return fmt::format("Cannot write to the data folder {}: {}.", m_path,
                           error ? error.message() : std::strerror(errno));
    }
    // A file system without locks must not keep the player out.
    if (flock(m_lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return fmt::format("Another copy of the game is already running with the data folder {}.", m_path);
    }
    return {};
}

Store::OpenResult StoreFolder::recover(std::optional<StoredValues> copy, StoredValues& values) const {
    for (const char* name : {kFileName, kCopyName}) {
        if (!exists(pathOf(name)) || (copy && name == std::string_view(kCopyName))) continue;
        const auto aside = setAside(pathOf(name));
        if (!aside) return {false, fmt::format("{} is damaged and cannot be set aside.", pathOf(name))};
        log::warning("{} is damaged and has been set aside as {}", pathOf(name), *aside);
    }
    if (!copy) return {true, "The saved game was damaged and has been set aside. A new game begins."};

    values = std::move(*copy);
    if (const int error = save(encodeStore(values)))
        log::warning("cannot save {}: {}", savedFile(), std::strerror(error));
    return {true, "The saved game was damaged. The last good copy has been restored."};
}

void StoreFolder::setBeforeSync(std::function<void()> wait) {
    const std::lock_guard lock(beforeSync().mutex);
    beforeSync().wait = std::move(wait);
}

int StoreFolder::save(std::string_view bytes) const {
    if (const int error = replaceFile(savedFile(), bytes, Sync::ToDisk)) return error;
    syncFolder(m_path);
    // The values are safe by now, so nothing need wait for the copy to reach the disk, nor mind if it fails.
    replaceFile(pathOf(kCopyName), bytes, Sync::Lazily);
    return 0;
}

}  // namespace engine
