#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/Store.h"

namespace engine {

// The store's files in one folder: the values, a second copy of them, and a lock that dies with its process.
class StoreFolder {
public:
    static constexpr const char* kFileName = "store.dat";
    static constexpr const char* kCopyName = "store.copy";

    explicit StoreFolder(std::string path) : m_path(std::move(path)) {}
    ~StoreFolder();
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    // Takes the lock and reads the values from the file, or else from the copy. What is damaged is renamed, not lost.
    // A file that is there but cannot be read keeps the folder shut, untouched.
    Store::OpenResult open(StoredValues& values);

    // Replaces the file with the encoded values, which reach the disk before it answers. Answers the error number of
    // the failure, or 0.
    [[nodiscard]] int save(std::string_view bytes) const;
    std::string savedFile() const { return pathOf(kFileName); }

    // Runs before every sync of the store's files, on the thread that makes it: a measurement or a test stands for a
    // slow disk by it. Empty, as it is at first, it does nothing.
    static void setBeforeSync(std::function<void()> wait);

private:
    std::string pathOf(std::string_view name) const { return m_path + "/" + std::string(name); }
    // Answers why it failed, or an empty text.
    std::string lock();
    // The file is missing or damaged, and `copy` holds what the copy held if it was whole.
    Store::OpenResult recover(std::optional<StoredValues> copy, StoredValues& values) const;

    std::string m_path;
    int m_lock = -1;
};

}  // namespace engine
