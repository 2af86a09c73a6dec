#include "engine/storage/Credentials.h"

#include <map>

#include "engine/core/Log.h"

namespace engine::credentials {
namespace {

std::unique_ptr<CredentialStore> protectedStore;
std::map<std::string, std::string> known;

}  // namespace

void setStore(std::unique_ptr<CredentialStore> store) {
    protectedStore = std::move(store);
    known.clear();
}

const std::string& read(const std::string& name) {
    const auto [entry, isNew] = known.try_emplace(name);
    if (isNew && protectedStore) entry->second = protectedStore->read(name);
    return entry->second;
}

void write(const std::string& name, const std::string& secret) {
    if (read(name) == secret) return;
    known[name] = secret;
    if (protectedStore && !protectedStore->write(name, secret)) {
        log::warning("The credential \"{}\" could not be stored; it lasts until the game is closed", name);
    }
}

}  // namespace engine::credentials
