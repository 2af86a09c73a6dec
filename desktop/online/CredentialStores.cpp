/*
 * Keeps login secrets either in files or in the desktop's keyring with another store behind it.
 * Both stores use the empty string for "nothing kept": a read answers it when there is no secret,
 * and a write of it removes the secret. KeyringCredentials passes every write on to its fallback
 * too, because its reads ask the fallback first. The check for unreadable logins only looks, and
 * changes nothing in the folder.
 */
#include "desktop/online/CredentialStores.h"

#include <dirent.h>
#include <fmt/core.h>
#include <libsecret/secret.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Handle.h"
#include "services/Secrets.h"

using namespace engine;

namespace {

class FileCredentials : public CredentialStore {
public:
    explicit FileCredentials(std::string folder) : m_folder(std::move(folder)) {}

    // A file that cannot be read looks the same as a missing one here; findUnreadableCredential is
    // what tells them apart.
    std::string read(const std::string& name) override { return services::readFirstLine(pathOf(name)).value_or(""); }

    bool write(const std::string& name, const std::string& secret) override {
        // A file that is already gone counts as removed, so clearing a secret twice succeeds both
        // times.
        if (secret.empty()) return unlink(pathOf(name).c_str()) == 0 || errno == ENOENT;
        return services::makePrivateFolder(m_folder) == 0 && services::writePrivateFile(pathOf(name), secret);
    }

private:
    std::string pathOf(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

constexpr const char* kNameAttribute = "name";
const SecretSchema kSchema = {
    "games.zantovi.Credential", SECRET_SCHEMA_NONE, {{kNameAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

// The fallback holds a secret only when the latest write missed the keyring, so it is the one to believe.
class KeyringCredentials : public CredentialStore {
public:
    explicit KeyringCredentials(std::unique_ptr<CredentialStore> fallback) : m_fallback(std::move(fallback)) {}

    std::string read(const std::string& name) override {
        if (std::string secret = m_fallback->read(name); !secret.empty()) return secret;
        const Handle<gchar, secret_password_free> secret(
            secret_password_lookup_sync(&kSchema, nullptr, nullptr, kNameAttribute, name.c_str(), nullptr));
        return secret ? secret.get() : "";
    }

    bool write(const std::string& name, const std::string& secret) override {
        if (secret.empty()) {
            // Both places are cleared, since a copy left in either would be found by the next
            // read.
            secret_password_clear_sync(&kSchema, nullptr, nullptr, kNameAttribute, name.c_str(), nullptr);
            return m_fallback->write(name, "");
        }
        const bool inKeyring =
            secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, ("Zantovi: " + name).c_str(),
                                       secret.c_str(), nullptr, nullptr, kNameAttribute, name.c_str(), nullptr);
        // After a success the empty text deletes an older fallback copy, which `read` would
        // otherwise prefer to the new secret. After a refusal the secret itself goes there and
        // hides whatever the keyring still holds.
        return m_fallback->write(name, inKeyring ? "" : secret);
    }

private:
    std::unique_ptr<CredentialStore> m_fallback;
};

}  // namespace

std::unique_ptr<CredentialStore> makeFileCredentials(std::string folder) {
    return std::make_unique<FileCredentials>(std::move(folder));
}

std::string findUnreadableCredential(const std::string& folder) {
    const Handle<DIR, closedir> entries(opendir(folder.c_str()));
    if (!entries) {
        if (errno == ENOENT) return {};
        return fmt::format("Cannot read the saved logins in {}: {}.", folder, std::strerror(errno));
    }
    while (const dirent* entry = readdir(entries.get())) {
        // The names of the logins have no dot; a draft left by a write that failed has one.
        if (std::string_view(entry->d_name).find('.') != std::string_view::npos) continue;
        const std::string path = folder + "/" + entry->d_name;
        int error = 0;
        // An entry that vanished after it was listed, or a folder, does not count as an unreadable
        // login.
        if (services::readFirstLine(path, &error) || error == ENOENT || error == EISDIR) continue;
        return fmt::format("Cannot read the saved login {}: {}.", path, std::strerror(error));
    }
    return {};
}

std::unique_ptr<CredentialStore> makeKeyringCredentials(std::unique_ptr<CredentialStore> fallback) {
    return std::make_unique<KeyringCredentials>(std::move(fallback));
}
