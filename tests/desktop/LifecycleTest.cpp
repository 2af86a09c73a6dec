/*
 * Runs a whole game offline on a temporary folder and reads the stored file back from the disk, to
 * see when a value held in memory is saved.
 */
#include <gmock/gmock.h>

#include "desktop/shell/Game.h"
#include "engine/core/Clock.h"
#include "engine/core/Files.h"
#include "engine/storage/Store.h"
#include "engine/storage/StoreFolder.h"
#include "engine/storage/StoreFormat.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// What the data folder holds on the disk, for one key.
std::optional<int> storedProbe(const TempFolder& folder) {
    // An unreadable file counts as an empty one, and a missing key gives no value.
    const auto values = decodeStore(files::readPath(folder.path() / StoreFolder::kFileName).value_or(""));
    if (!values || !values->contains("probe")) return std::nullopt;
    return std::get<int>(values->find("probe")->second);
}

TEST(Lifecycle, GoingToTheBackgroundAndEndingBothSaveWhatTheGameHolds) {
    TempFolder folder;
    clock::simulateFrom(0);
    {
        Game game;
        ASSERT_EQ(game.prepare({.dataDir = folder.path(), .online = {.offline = true}}), std::nullopt);
        ASSERT_TRUE(game.launch());
        store().writeInt("probe", 1);
        // A write alone stays in memory.
        EXPECT_EQ(storedProbe(folder), std::nullopt);
        game.setInBackground(true);
        EXPECT_EQ(storedProbe(folder), 1);
        game.setInBackground(false);
        store().writeInt("probe", 2);
    }
    // The block has ended, so the destructor of the game has saved the second value without
    // another trip to the background.
    EXPECT_EQ(storedProbe(folder), 2);
}

}  // namespace
