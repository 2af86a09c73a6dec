#include "engine/storage/Store.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/storage/StoreFolder.h"

namespace engine {

Store::Store() = default;

Store::~Store() {
    flush();
}

Store::OpenResult Store::open(const std::string& folder) {
    close();
    auto taken = std::make_unique<StoreFolder>(folder);
    const OpenResult result = taken->open(m_values);
    if (result.opened) m_folder = std::move(taken);
    return result;
}

void Store::close() {
    flush();
    m_folder.reset();
    m_values.clear();
    m_changed = m_failing = false;
}

void Store::whenStored(std::function<void()> then) {
    if (m_batches > 0) return m_whenStored.push_back(std::move(then));
    flush();
    then();
}

void Store::endBatches() {
    flush();
    // What runs may take a batch of its own, and ask again.
    for (auto& then : std::exchange(m_whenStored, {})) then();
}

void Store::keepInMemory() {
    m_folder.reset();
}

template <class T>
const T* Store::find(std::string_view key) const {
    const auto entry = m_values.find(key);
    return entry == m_values.end() ? nullptr : std::get_if<T>(&entry->second);
}

bool Store::readBool(std::string_view key, bool fallback) const {
    const bool* value = find<bool>(key);
    return value ? *value : fallback;
}

int Store::readInt(std::string_view key, int fallback) const {
    return saturatedInt(readDouble(key, fallback));
}

double Store::readDouble(std::string_view key, double fallback) const {
    if (const int* value = find<int>(key)) return *value;
    const double* value = find<double>(key);
    return value ? *value : fallback;
}

std::string Store::readText(std::string_view key, std::string_view fallback) const {
    const std::string* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::writeBool(std::string_view key, bool value) {
    write(key, value);
}

void Store::writeInt(std::string_view key, int value) {
    write(key, value);
}

void Store::writeDouble(std::string_view key, double value) {
    write(key, value);
}

void Store::writeText(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

void Store::erase(std::string_view key) {
    const auto entry = m_values.find(key);
    if (entry == m_values.end()) return;
    m_values.erase(entry);
    m_changed = true;
}

void Store::write(std::string_view key, StoredValue value) {
    if (const auto entry = m_values.find(key); entry != m_values.end() && entry->second == value) return;
    m_values.insert_or_assign(std::string(key), std::move(value));
    m_changed = true;
}

bool Store::flush() {
    if (!m_changed || !m_folder || m_batches > 0) return true;
    const int error = m_folder->save(m_values);
    const bool wasFailing = std::exchange(m_failing, error != 0);
    m_changed = m_failing;
    if (!m_failing) return true;
    const std::string reason = std::strerror(error);
    log::warning("cannot save {}: {}", m_folder->savedFile(), reason);
    if (!wasFailing && m_onFailure) m_onFailure(reason);
    return false;
}

Store& store() {
    static Store* const instance = [] {
        std::atexit([] { store().flush(); });
        return new Store;
    }();
    return *instance;
}

}  // namespace engine
