/*
 * Prepares and opens the popup shown before a level, and starts the level from it. One popup is
 * built by CreatePrelevelPopup and reused; OpenPreLevelCommon refills it with the level's number,
 * target and friends' scores. PlayLevelClicked then checks the level once more, silences the map
 * and replaces the scene. The friends' table and the target helpers take the popup as a parameter,
 * and SetTarget treats the result popup differently.
 */
#include <fmt/core.h>

#include "Classes/board/BallColor.h"
#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/Orvello.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/ZivarevEvorir.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kPreLevelPopupTag = 123123;
constexpr int kFriendsTableZ = 4;
constexpr float kCurtainTime = 0.3f;

// The number grows to the right, so a longer one starts further left.
Point LevelNumberPlace(int level) {
    // Level 7 starts at 541, level 42 at 501 and level 120 at 460.
    return {level < 10 ? 541 : level < 100 ? 501 : 460, 1179};
}

}  // namespace

void LevelsMapLayer::CreatePrelevelPopup() {
    const TextureFormat format;
    // PopupClosed is the preset close callback, so closing by the button unlocks the map.
    const auto popup = BasePopUp::CreateHorizontal(
        this, "popup_beforelevel.json", "button_x", [this] { PopupClosed(); }, nullptr, true, false);
    popup->setTag(kPreLevelPopupTag);
    popup->widget("play_button")->onClick([this] { PlayLevelClicked(); });
    m_friendScores.preLevelTable = AddFriendsTable(*popup);
    m_preLevel.popup = popup;
}

Ref<TableView> LevelsMapLayer::AddFriendsTable(BasePopUp& popup) {
    Node* panel = popup.widget("end_game_popup")->renderer();
    auto table = CreateFacebookList();
    panel->addChild(table, kFriendsTableZ);

    const auto spinner = Sprite::create(SharedFiles::getInstance()->GetLoadingImage());
    spinner->setScale(0.8f);
    spinner->setPosition({587, 390});
    // The spinner needs its tag before ClearFriendsTable runs, which looks it up by that tag and
    // uses it unchecked.
    panel->addChild(spinner, kFriendsTableZ, kSpinnerTag);
    ClearFriendsTable(popup, *table);
    return table;
}

// Nothing that an earlier load has left running may show in the next one.
void LevelsMapLayer::ClearFriendsTable(BasePopUp& popup, TableView& table) {
    // The rows go before reloadData, so the table does not rebuild itself from old entries. A
    // shown level of -1 matches no level, as they start at 1.
    m_friendScores.rows.clear();
    m_friendScores.shownLevel = -1;
    table.stopAllActions();
    table.setVisible(false);
    table.reloadData();

    Node* spinner = popup.widget("end_game_popup")->renderer()->childByTag(kSpinnerTag);
    // Stopping the old actions first keeps rotations from adding up with each opening. The spinner
    // turns once in 0.2 seconds but stays invisible at opacity 0 until something fades it in.
    spinner->stopAllActions();
    spinner->setOpacity(0);
    spinner->run(forever(rotateBy(0.2f, 360)));
}

void LevelsMapLayer::ResetFriendsPanel(BasePopUp& popup) {
    const bool loggedIn = ZivarevEvorir::getInstance()->IsLoggedIn();
    // Takes a member function pointer, so one helper connects buttons to different handlers. It is
    // copied into the click callback, which outlives this call.
    const auto bind = [&](std::string_view name, bool enabled, void (LevelsMapLayer::*handler)()) {
        popup.widget(name)->onClick([this, handler] { (this->*handler)(); });
        popup.widget(name)->setEnabled(enabled);
    };
    // The invite and "me" buttons start disabled whatever the login state; only the login button
    // depends on it.
    bind("fb_invite", false, &LevelsMapLayer::InviteFriendsClicked);
    bind("me_button", false, &LevelsMapLayer::MeButtonClicked);
    bind("fb_button", !loggedIn, &LevelsMapLayer::FacebookLoginClicked);
    popup.widget("me_button")->setVisible(false);
    popup.widget("fb_no_friends")->setVisible(false);
    popup.widget("fb_not_connected")->setVisible(!loggedIn);
}

void LevelsMapLayer::LevelClicked(int level) {
    // A tap during a walk, a wait or an open popup is dropped, not queued.
    if (IsOccupied()) return;
    AppearAt(GetHatPos(level - 1, m_road.levelPositions, true), [this, level] { OpenPreLevelCommon(level); });
}

// Callers may arrive with the map locked by GoOnAfter, so each early way out either hides the menu
// for a popup that stays open, tries again once the closing one has moved on, or unlocks through
// PopupClosed. OpenLevelIndex counts from 0: if it is 11, level 12 is the highest one accepted.
void LevelsMapLayer::OpenPreLevelCommon(int level) {
    auto& popup = *m_preLevel.popup;
    if (popup.IsOpen() && !popup.IsClosing()) return HideMenu();
    // A popup that is still sliding out cannot open again before it has left.
    if (popup.IsClosing()) return GoOnAfter(delay(0), [this, level] { OpenPreLevelCommon(level); });
    // The progress may have shrunk since the level was chosen.
    if (level < 1 || level - 1 > OpenLevelIndex()) return PopupClosed();

    // Must come before GetSelectedLevel, which takes no level of its own. The choice remains even
    // if no definition is found.
    LevelsFactory::getInstance()->SetCurrentLevel(level);
    auto definition = LevelsFactory::getInstance()->GetSelectedLevel();
    // The catalogue has no such level.
    if (!definition) return PopupClosed();
    HideMenu();
    // Kept beyond this call because InfoClicked reads it while the popup is open.
    m_preLevel.definition = std::move(definition);
    popup.widget("level_number")->setPosition(LevelNumberPlace(level));
    popup.widget<CharMapText>("num_txt")->setText(std::to_string(level));
    popup.widget("end_game_popup")->setVisible(true);
    SetTarget(popup, *m_preLevel.definition);

    // Emptied before the popup opens and before the new load starts, so scores of the previous
    // level do not appear.
    ClearFriendsTable(popup, *m_friendScores.preLevelTable);
    popup.Open([this] { LevelPopupOpened(); });
    ResetFriendsPanel(popup);
    LoadFriendScores(popup, level);
}

// Serves both popups. The unwrap and dolls targets are switched in either; the rest applies only
// to the result popup, recognised by its address.
void LevelsMapLayer::SetTarget(BasePopUp& popup, const LevelInitializer& level) {
    const LevelGoal goal = level.GetLevelGoal();
    const bool unwrap = goal == LevelGoal::UnwrapAll;
    const bool dolls = goal == LevelGoal::ClearColor || goal == LevelGoal::FreeDolls;
    popup.widget("target_unwrap")->setVisible(unwrap);
    popup.widget("target_dolls")->setVisible(dolls);
    if (&popup != m_result.popup) return;

    popup.widget("target_score")->setVisible(false);
    popup.widget("target_clearscreen")->setVisible(false);
    const auto* laidOut = dynamic_cast<const RandomLevelInitializer*>(&level);
    // Only a RandomLevelInitializer can supply the counts, and only these goals show a number; in
    // other cases the number is left alone.
    if (!laidOut || !(unwrap || dolls)) return;
    // Unwrapping counts the ice, clearing a colour counts the kColorAvatar balls, and freeing
    // dolls counts the dolls.
    const int total = unwrap                          ? laidOut->GetIceCount()
                      : goal == LevelGoal::ClearColor ? laidOut->GetColorCount(kColorAvatar)
                                                      : laidOut->GetDollsCount();
    popup.widget(unwrap ? "target_unwrap" : "target_dolls")
        ->widget<CharMapText>("num_b")
        ->setText(std::to_string(total));
}

void LevelsMapLayer::PlayLevelClicked() {
    EnterLevelCommon();
}

void LevelsMapLayer::EnterLevelCommon() {
    // A login or a reset made elsewhere may have taken the level away while its popup was open.
    if (LevelsFactory::getInstance()->GetCurrentLevel() - 1 > OpenLevelIndex()) {
        // The preset callback is PopupClosed, so the map is unlocked again instead of starting the
        // level.
        m_preLevel.popup->CloseWithPresetCallback();
        return;
    }
    // Timers, updates and the map's own actions stop before the new scene is built, so a waiting
    // continuation cannot open a popup behind the transition.
    timers().cancelAll();
    stopUpdates();
    stopAllActions();
    // Stepping aside also switches off the popup's touches and keys, so the level cannot be
    // started twice from it.
    SecondaryPopUpOpened();
    StartCurrentLevel();
}

// An empty `makeScreen` means the usual screen from CreateLevelScene. The achievements are
// initialised before the scene is created, and the screen is tracked under two names: for level
// 12, "Level 12" before the creation and "level_12" after it.
void LevelsMapLayer::StartCurrentLevel(const std::function<Ref<Scene>()>& makeScreen) {
    const int level = LevelsFactory::getInstance()->GetCurrentLevel();
    Achievements::getInstance()->initLevel();
    Analytics::getInstance()->trackScreen(fmt::format("Level {}", level));
    const auto scene = makeScreen ? makeScreen() : CreateLevelScene();
    Analytics::getInstance()->trackScreen(fmt::format("level_{}", level));
    Orvello::getInstance()->ReportLevelStarted(level);
    director().replaceScene(LoadingTransition::create(kCurtainTime, scene, false));
}
