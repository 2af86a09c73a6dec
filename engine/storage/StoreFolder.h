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
    Store::OpenResult open(StoredValues& values);

    // Answers why it failed, or an empty text.
    [[nodiscard]] std::string save(const StoredValues& values) const;

private:
    std::string pathOf(std::string_view name) const { return m_path + "/" + std::string(name); }
    // Answers why it failed, or an empty text.
    std::string lock();
    Store::OpenResult recover(StoredValues& values) const;

    std::string m_path;
    int m_lock = -1;
};

}  // namespace engine
