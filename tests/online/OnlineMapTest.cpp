/*
 * Puts the world map on screen and drives it by touches and keys. Each action ends in rest, which
 * lets the map settle and answers the top popup's layout file, so a test can check in one
 * expression where the action led. column and spritesOf read what is shown from the live node
 * tree.
 */
#include "tests/online/OnlineMapTest.h"

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/map/MapConstants.h"
#include "engine/render/FrameCache.h"
#include "engine/ui/Text.h"

using namespace engine;

OnlineMapTest::OnlineMapTest() {
    WelcomeScreen::PreloadCache();
    LevelsMapLayer::PreloadCache();
    frames().addSheet(SharedFiles::getInstance()->GetBearJumpingPlist());
}

void OnlineMapTest::grant(int levels) {
    player().setLevelScore(FBUserDefault::kWorldSlot, 0);
    player().setIntegerForKey(world_map::kCoinMarkKey, levels);
    // Slots count from 0, so level n is stored at n - 1: grant(3) fills slots 0 to 2.
    for (int index = 0; index < levels; ++index) {
        player().setLevelScore(index, kScore);
        player().setLevelStars(index, 2);
    }
}

std::string OnlineMapTest::showMap() {
    const auto scene = LevelsMapLayer::createScene(nullptr);
    scene->build();
    director().replaceScene(scene);
    return rest();
}

std::string OnlineMapTest::click(std::string_view widgetName) {
    tap(widget(widgetName));
    return rest();
}

std::string OnlineMapTest::back() {
    press(Key::Back);
    return rest();
}

std::string OnlineMapTest::openLevel(int level) {
    tap(map().GetLevelButton(level));
    return rest();
}

std::string OnlineMapTest::rest() {
    // The wait gives a touch time to set something moving before the map is asked whether it is
    // still. The second round catches what starts once the first has ended.
    for (int round = 0; round < 2; ++round) {
        wait(0.7f);
        EXPECT_TRUE(waitUntil([] { return map().IsAtRest(); }));
    }
    const BasePopUp* top = BasePopUp::GetTopOpen();
    return top ? top->GetLayoutFile() : "none";
}

std::vector<std::string> OnlineMapTest::column(std::string_view name) {
    // Keyed by row because the cells may be found in another order: indices 2, 0, 1 come out as 0,
    // 1, 2.
    std::map<int, std::string> byRow;
    for (TableCell* cell : allOf<TableCell>(*BasePopUp::GetTopOpen())) {
        const Widget* found = allOf<Widget>(*cell).front()->widget(name);
        const auto* label = dynamic_cast<const Text*>(found);
        const std::string& text = label ? label->text() : dynamic_cast<const CharMapText&>(*found).text();
        byRow[cell->index()] = found->isShown() ? text : "(hidden)";
    }
    std::vector<std::string> texts;
    for (const auto& [row, text] : byRow) texts.push_back(text);
    return texts;
}

std::vector<Sprite*> OnlineMapTest::spritesOf(std::string_view picture) {
    auto sprites = allOf<Sprite>(map());
    std::erase_if(sprites,
                  [&](const Sprite* sprite) { return !sprite->frame() || sprite->frame()->name() != picture; });
    return sprites;
}
