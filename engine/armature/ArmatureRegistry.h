#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/armature/ArmatureData.h"

namespace engine {

// Holds the records that armatures are built from. A key is registered once and keeps its records for good.
class ArmatureRegistry {
public:
    // Does nothing when the record's name is already a key.
    void add(ArmatureRecord record);

    // Registers the armature of an ".ExportJson" asset and loads the sheets that the file names.
    void addFile(std::string_view fileName);

    const ArmatureRecord* find(std::string_view key) const;

    // All armatures share one name space for textures, in which the last one registered wins.
    const TextureRecord* findTexture(std::string_view name) const;

private:
    std::map<std::string, ArmatureRecord, std::less<>> m_armatures;
    std::map<std::string, const TextureRecord*, std::less<>> m_textures;
    std::set<std::string> m_files;
};

ArmatureRegistry& armatures();

}  // namespace engine
