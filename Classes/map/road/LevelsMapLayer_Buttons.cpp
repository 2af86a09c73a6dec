/*
 * Builds the level and gate buttons of the map, keeps their look in step with the player's
 * progress and marks the next goal with an aura. Buttons are appended in the order of their
 * numbers, so the button for number n is at n - 1, and the lookups, tags and updates rely on that.
 * New buttons are also queued in m_strips.pending. Worlds and levels count from 1 here, while
 * variables with index in their name count from 0.
 */
#include <algorithm>

#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/DefaultBubbleMenuItem.h"
#include "Classes/levels/LevelCase.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "engine/actions/Actions.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr const char* kBlankFrame = "level_buttons_empty.png";
constexpr const char* kLockFrame = "level_buttons_locked.png";

// The look of the buttons follows the painted regions of the map, not the worlds.
struct Band {
    // The last level belongs to the band. The table must stay in rising order, because the search
    // takes the first band that reaches far enough.
    int lastLevel;
    const char* frame;
    Rgb numberColor;
};
// clang-format off
constexpr Band kBands[] = {
    { 41, "level_buttons00.png", {157,  43, 162}},
    { 78, "level_buttons10.png", {247,  68, 180}},
    { 92, "level_buttons20.png", {  0, 122, 198}},
    {154, "level_buttons30.png", {200,  14,   0}},
    {204, "level_buttons40.png", {  0, 154,   0}},
    {256, "level_buttons50.png", {255, 255,  35}},
    {311, "level_buttons40.png", {  0, 154,   0}},
    {406, "level_buttons60.png", {159,   0,  64}},
};
// clang-format on

const Band& BandOf(int level) {
    const auto* band = std::ranges::find_if(kBands, [level](const Band& each) { return level <= each.lastLevel; });
    // Level 41 still falls in the first band and 42 in the second. A level past 406 gets the first
    // band again, so the result is always a valid entry.
    return band == std::end(kBands) ? kBands[0] : *band;
}

// The stars lie along the button's upper left rim, the first on top.
struct StarPlace {
    // Given for a button at scale 1. At 0.5 the first star sits at (-23, 4) from the button's
    // position, while its rotation stays the same.
    Point offset;
    float rotation;
};
constexpr StarPlace kStarPlaces[kStarsPerLevel] = {{{-46, 8}, -81}, {{-36, 36}, -55}, {{-10, 52}, -18}};

void AddStars(Node& batch, const Node& button, int index, int count) {
    // A count of zero adds nothing, and a count above the limit is cut so that the table of places
    // is not overrun.
    for (int star = 0; star < std::min(count, kStarsPerLevel); ++star) {
        const auto sprite = Sprite::create(SharedFiles::getInstance()->GetLevelStarImage());
        sprite->setScale(button.scale());
        sprite->setRotation(kStarPlaces[star].rotation);
        sprite->setPosition(button.position() + kStarPlaces[star].offset * button.scale());
        // The falling z order lets an earlier star cover a later one, and the tag is made from the
        // level's index and the star's number.
        batch.addChild(sprite, kStarsPerLevel - star, StarTag(index, star));
    }
}

// The scales that make a frame as large as a button.
Point ButtonScale(const SpriteFrame& frame, float mapScale) {
    // Width and height are scaled separately, so frames of different shapes fill the same square.
    // A frame twice as wide as kButtonUnits gets half the map scale across.
    const Size size = frame.size();
    return Point(kButtonUnits / size.width, kButtonUnits / size.height) * mapScale;
}

DefaultBubbleMenuItem* Numbered(const std::vector<Ref<DefaultBubbleMenuItem>>& buttons, int number) {
    // Number 1 is the first entry. Zero, negative numbers and numbers past the end give null, so
    // callers can ask for a neighbour that may not exist.
    return number >= 1 && number <= std::ssize(buttons) ? buttons[static_cast<std::size_t>(number - 1)].get() : nullptr;
}

}  // namespace

const char* LevelsMapLayer::GetLevelButtonSprite(int level) {
    return BandOf(level).frame;
}

Rgb LevelsMapLayer::GetLevelButtonHighlightColor(int level) {
    return BandOf(level).numberColor;
}

DefaultBubbleMenuItem* LevelsMapLayer::GetLevelButton(int level) const {
    return Numbered(m_road.levelButtons, level);
}

DefaultBubbleMenuItem* LevelsMapLayer::GetGateButton(int world) const {
    return Numbered(m_road.gateButtons, world);
}

int LevelsMapLayer::setUpLevelButtons(float scale, BatchNode& stars) {
    const TextureFormat format;
    const auto* user = FBUserDefault::getInstance();
    const int worldIndex = LevelsFactory::getInstance()->GetLastOpenedWorld();
    const int finished = LevelsFactory::getInstance()->GetGreatestLevel();
    const int openIndex = OpenLevelIndex();
    m_road.userId = user->getUser();
    m_road.resetCounter = user->getIntegerForKey(FBUserDefault::kResetCounterKey);

    int starsOfOpenWorld = 0;
    // Every level gets a button, even one that is far from open, as the lookup by number needs a
    // list without gaps.
    for (int index = 0; index < LevelCase::kLevelCount; ++index) {
        const auto button = GetMenuItemForLevel(index, openIndex, worldIndex, scale);
        m_road.buttonWidth = button->boundingBox().width;
        m_road.levelButtons.push_back(button);
        m_strips.pending.push_back({button});
        // With 10 levels finished, the indices 0 to 9 go on to their stars and the rest stop here.
        if (index >= finished) continue;
        const int earned = user->getLevelStars(index);
        // Only stars of the last opened world are summed, though stars are drawn for each finished
        // level. Both sides count worlds from 1, hence the added one.
        if (LevelsFactory::GetLevelWorld(index + 1) == worldIndex + 1) starsOfOpenWorld += earned;
        AddStars(stars, *button, index, earned);
    }
    return starsOfOpenWorld;
}

Ref<DefaultBubbleMenuItem> LevelsMapLayer::GetMenuItemForLevel(int index, int openIndex, int worldIndex, float scale) {
    const int level = index + 1;
    const bool open = index <= openIndex;
    const auto frame = frames().get(GetLevelButtonSprite(level));
    const auto blank = frames().get(kBlankFrame);
    const auto [scaleX, scaleY] = ButtonScale(open ? *frame : *blank, scale);
    // The level is captured by value, so each button reports its own number.
    const auto tap = [this, level](MenuItem*) { LevelClicked(level); };

    Ref<DefaultBubbleMenuItem> button;
    if (open) {
        button = DefaultBubbleMenuItem::menuWithFileImageFramesWithText(
            frame, frame, scaleX, scaleY, tap, kNumberFont, kNumberOverlayFont, std::to_string(level),
            GetLevelButtonHighlightColor(level), kNumberCellWidth, kNumberCellHeight, true);
    } else if (worldIndex >= kGateCount || level > kWorldEndLevels[static_cast<std::size_t>(worldIndex)]) {
        button = DefaultBubbleMenuItem::menuWithFileImageFrames(blank, blank, scaleX, scaleY, tap, true);
    } else {
        const auto lock = frames().get(kLockFrame);
        button =
            DefaultBubbleMenuItem::menuWithFileDoubleImageFrames(frame, lock, frame, lock, scaleX, scaleY, tap, true);
    }
    // Locked and blank buttons have the same tap handler as open ones, so being disabled is what
    // keeps taps from them.
    if (!open) button->setEnabled(false);
    button->setTag(level);
    PlaceButton(*button, m_road.levelPositions[static_cast<std::size_t>(index)]);
    return button;
}

// Changes an existing button in place, so its position, tag and place in the list stay valid. It
// knows no blank look: a level past openIndex gets the lock, whichever world it is in.
void LevelsMapLayer::UpdateMenuItemForLevel(int index, int openIndex) {
    const int level = index + 1;
    auto* button = GetLevelButton(level);
    if (!button) return;
    const auto frame = frames().get(GetLevelButtonSprite(level));
    // The scales that the button keeps as its original ones are used again, so repeated updates do
    // not add up.
    const float scaleX = button->Getm_fOrigscale_x();
    const float scaleY = button->Getm_fOrigscale_y();
    if (index > openIndex) {
        const auto lock = frames().get(kLockFrame);
        button->changeFileDoubleImageFrames(frame, lock, frame, lock, scaleX, scaleY, false);
        button->setEnabled(false);
    } else {
        button->changeImageFramesAndText(frame, frame, scaleX, scaleY, kNumberFont, kNumberOverlayFont,
                                         std::to_string(level), GetLevelButtonHighlightColor(level), kNumberCellWidth,
                                         kNumberCellHeight, true);
    }
}

void LevelsMapLayer::CreateGates() {
    const TextureFormat format;
    for (int world = 1; world <= kGateCount; ++world) {
        // The pictures count from 0 and the gates from 1: gate 3 shows endworld_buttons20.png with
        // endworld_tickets20.png on it.
        const auto picture = Sprite::fromFrame(fmt::format("endworld_buttons{}0.png", world - 1));
        const auto [scaleX, scaleY] = ButtonScale(*picture->frame(), m_ground.scale);
        const auto gate = DefaultBubbleMenuItem::menuWithSprites(
            picture, picture, scaleX, scaleY, [this](MenuItem* tapped) { EndWorldClicked(*tapped); }, true);
        const auto ticket = Sprite::fromFrame(fmt::format("endworld_tickets{}0.png", world - 1));
        ticket->setPosition(gate->contentSize().centre());
        gate->addChild(ticket);
        // Level buttons use their plain number as tag, and the offset sets the gates apart from
        // them.
        gate->setTag(kGateTagOffset + world);
        PlaceButton(*gate, m_road.gatePositions[static_cast<std::size_t>(world - 1)]);
        m_road.gateButtons.push_back(gate);
        m_strips.pending.push_back({gate});
    }
    // Has to wait until all gates exist, since it goes through the whole range without testing for
    // null.
    UpdateGates();
}

// Only the gate that the player has reached, and not yet passed, takes a tap.
void LevelsMapLayer::UpdateGates() {
    const auto* progress = LevelsFactory::getInstance();
    // With world index 2 and the last level of that world finished, this is gate 3. Otherwise it
    // is 0, which no gate has as its number, so all of them are disabled.
    const int reached = EndsLastOpenedWorld(progress->GetGreatestLevel()) ? progress->GetLastOpenedWorld() + 1 : 0;
    for (int world = 1; world <= kGateCount; ++world) {
        auto* gate = GetGateButton(world);
        if (gate->isEnabled() != (world == reached)) gate->setEnabled(world == reached);
    }
}

void LevelsMapLayer::setLevelAura() {
    // The old aura goes first, so at most one exists, and none is left when there is no new
    // target.
    RemoveLevelAura();
    const auto* progress = LevelsFactory::getInstance();
    const int finished = progress->GetGreatestLevel();
    const bool atGate = EndsLastOpenedWorld(finished);
    // The goal is the gate if the open world is finished, or else the level after the last
    // finished one: 10 finished levels point to button 11. After the very last level the lookup
    // gives null and no aura is shown.
    const auto* target = atGate ? GetGateButton(progress->GetLastOpenedWorld() + 1) : GetLevelButton(finished + 1);
    if (!target) return;

    const TextureFormat format;
    const auto aura = Sprite::create("level_burron_aura.png");
    const Point scale = Point(target->scaleX(), target->scaleY()) * (atGate ? 2.f : 1.f);
    // A target at its original scale gives 1 / 1.25 = 0.8 seconds of growing and fading, followed
    // by a pause of 1.25 seconds. A target shown larger than that grows more slowly and pauses for
    // less time.
    const float growTime = target->scaleX() / (target->Getm_fOrigscale_x() * 1.25f);
    aura->setPosition(target->position());
    aura->setScale(scale.x, scale.y);
    aura->run(forever(sequence(together(scaleTo(growTime, scale.x * 1.8f, scale.y * 1.8f), fadeTo(growTime, 0)),
                               delay(1 / growTime), scaleTo(0, scale.x, scale.y), fadeTo(0, 255))));
    m_ground.container->addChild(aura);
    m_road.aura = aura;
}

void LevelsMapLayer::RemoveLevelAura() {
    // The pointer is cleared along with the removal, so a second call finds nothing to do.
    if (auto* aura = std::exchange(m_road.aura, nullptr)) aura->removeFromParent();
}

void LevelsMapLayer::updateStarsProgress(int stars) {
    const int lastCount = SharedMembers::getInstance()->GetLastStarsCount();
    // With a last count of -1 there is nothing to compare the new number with, so nothing is
    // published.
    if (lastCount != -1) {
        Achievements::getInstance()->publishToltalStars(lastCount, stars,
                                                        LevelsFactory::getInstance()->GetLastOpenedWorld());
    }
    log::info("last stars count {}", lastCount);
}
