#pragma once

#include <gmock/gmock.h>

#include "tests/support/TempFolder.h"
#include "tools/bake/Planners.h"
#include "tools/bake/core/Disk.h"
#include "tools/bake/core/Oven.h"

// Bakes a scratch assets folder, with a cache of its own.
class BakerTest : public testing::Test {
protected:
    BakerTest() { write("aliases.txt", ""); }

    void write(const std::string& source, std::string_view text) { bake::writeFile(m_assets / source, text); }

    bake::Outcome run() {
        bake::Plan plan(m_assets);
        bake::planEverything(plan);
        return bake::runPlan(plan, m_baked, bake::Cache(m_cache));
    }

    // Empty when there is no such file.
    std::string baked(const std::string& path) const { return bake::readFile(m_baked / path).value_or(""); }

    TempFolder m_folder;
    std::filesystem::path m_assets = m_folder.path() / "assets";
    std::filesystem::path m_baked = m_folder.path() / "baked";
    std::filesystem::path m_cache = m_folder.path() / "cache";
};
