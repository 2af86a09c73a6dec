#pragma once

#include <memory>
#include <string>

namespace engine {

// The platform's protected storage. Secrets go here, never into the key-value store or the log.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;
    // Empty when nothing is stored under the name.
    virtual std::string read(const std::string& name) = 0;
    // An empty secret erases the entry. False when it could not be stored.
    virtual bool write(const std::string& name, const std::string& secret) = 0;
};

// Reads and writes secrets through the front end's store, which is asked only once for each name and told only of
// changes. Without a store, or when it fails, secrets last until the process ends.
//
// The store is told of changes on a thread of its own, in the order of the writes, so that no frame waits for its disk
// or its keyring; reads answer what was written last all the same. All but that thread's work belongs to the game's
// thread.
namespace credentials {

// Waits for the writes to the store that it replaces.
void setStore(std::unique_ptr<CredentialStore> store);
const std::string& read(const std::string& name);
void write(const std::string& name, const std::string& secret);
// Waits until the store has been told of every write so far. The process's exit waits for it too.
void awaitWrites();

}  // namespace credentials
}  // namespace engine
