#pragma once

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

    // Answers the error number of the failure, or 0.
    [[nodiscard]] int save(const StoredValues& values) const;
    std::string savedFile() const { return pathOf(kFileName); }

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
