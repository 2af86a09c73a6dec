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
namespace credentials {

void setStore(std::unique_ptr<CredentialStore> store);
const std::string& read(const std::string& name);
void write(const std::string& name, const std::string& secret);

}  // namespace credentials
}  // namespace engine
