/*
 * Loads armature files and keeps their records by name, together with an index of all their
 * textures. The index points into the stored records, so these must stay in place once added.
 */
#include "engine/armature/ArmatureRegistry.h"

#include "engine/armature/ArmatureParser.h"
#include "engine/core/Files.h"
#include "engine/render/FrameCache.h"

namespace engine {

void ArmatureRegistry::add(ArmatureRecord record) {
    // Copied first, because the same call moves the record away.
    const std::string key = record.name;
    const auto [entry, isNew] = m_armatures.emplace(key, std::move(record));
    // The first armature of a name stays, whereas a texture name that comes again points to the
    // newer armature's record.
    if (!isNew) return;
    for (const TextureRecord& texture : entry->second.textures) m_textures[texture.name] = &texture;
}

void ArmatureRegistry::addFile(std::string_view fileName) {
    // Noted before reading, so a file that fails is not tried again.
    if (!m_files.emplace(fileName).second) return;
    const auto text = files::read(fileName);
    if (!text) return;
    ParsedArmature parsed = parseArmature(*text);
    if (!parsed.record) return files::reportBad(fileName, parsed.problem);
    // The sheets are added before the record can be found, since an armature looks up its frames
    // when it is built.
    for (const std::string& sheet : parsed.record->sheets) frames().addSheet(sheet);
    add(std::move(*parsed.record));
}

const ArmatureRecord* ArmatureRegistry::find(std::string_view key) const {
    const auto found = m_armatures.find(key);
    return found == m_armatures.end() ? nullptr : &found->second;
}

const TextureRecord* ArmatureRegistry::findTexture(std::string_view name) const {
    const auto found = m_textures.find(name);
    return found == m_textures.end() ? nullptr : found->second;
}

ArmatureRegistry& armatures() {
    static ArmatureRegistry registry;
    return registry;
}

}  // namespace engine
