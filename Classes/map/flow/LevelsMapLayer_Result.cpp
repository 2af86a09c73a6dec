/*
 * Turns the outcome of a played level into the popup that follows it on the map. OnGameEnd reports
 * a win to the online services, copies the outcome into m_result and lays out the popup from that
 * copy. The later steps, which are the end of the popup's move, replaying and bragging, read
 * m_result and not the level, so it has to be filled before any of them runs. Wins and losses
 * share one popup, which is reused for as long as m_result.popup is set. A newly opened level is
 * first drawn locked and is revealed later.
 */
#include <fmt/core.h>

#include <algorithm>

#include "Classes/foundation/bridges/Achievements.h"
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/bridges/GooglePlayServices.h"
#include "Classes/foundation/shared/FBUserDefault.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/levels/WonLevel.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/online/OnlineSettings.h"
#include "Classes/online/ZivarevEvorir.h"
#include "Classes/online/wheel/SpinPopup.h"
#include "engine/armature/Armature.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr int kLastTutorialLevel = 10;
constexpr int kBearZ = 10000;
// The share of the bear that hangs below its panel.
constexpr float kBearOverhang = 0.19f;

// Counts down from the top and stops at the first threshold the score reaches, so the thresholds
// must rise from star to star. With 100, 200 and 300, a score of 250 fails the third and stops at
// 2 stars. A score equal to a threshold earns its star.
int StarsFor(int score, const std::array<int, kStarsPerLevel>& starScores) {
    int stars = kStarsPerLevel;
    while (stars > 0 && score < starScores[static_cast<std::size_t>(stars - 1)]) --stars;
    return stars;
}

void AddBear(Widget& panel, bool won) {
    const auto bear = Armature::create(won ? "BearPopUpRed" : "SadBear");
    const Size room = panel.contentSize();
    // An empty size would divide by zero, so such a bear keeps its own scale. Otherwise the
    // smaller ratio wins, and only the part above the overhang has to fit the height. A bear 200
    // high in a panel 100 high is scaled by 100 / (200 * 0.81), about 0.62, if the width allows
    // it.
    if (const Size size = bear->contentSize(); size.width > 0 && size.height > 0) {
        bear->setScale(std::min(room.width / size.width, room.height / (size.height * (1 - kBearOverhang))));
    }
    // With the anchor at 0.19 of its height and y at 0, exactly that share of the bear lies below
    // the panel's bottom edge.
    bear->setAnchor({0.5f, kBearOverhang});
    bear->setPosition({room.width / 2, 0});
    bear->animation().play(won ? "BearPopUpRed" : "BearSad", won ? Looping::AsAuthored : Looping::Forever);
    panel.renderer()->addChild(bear, kBearZ);
    panel.setVisible(true);
}

// Goals of score or of popping everything have no counted target, so the popup is left as it is.
// Of the rest, unwrapping counts ices and any other goal counts dolls. The number shown is what
// was done: a goal of 12 with 3 left gives 9.
void ShowGoalReached(BasePopUp& popup, const LevelInitializer& level, int icesLeft, int dollsLeft) {
    const LevelGoal goal = level.GetLevelGoal();
    if (goal == LevelGoal::ReachScore || goal == LevelGoal::PopAll) return;
    const bool unwrap = goal == LevelGoal::UnwrapAll;
    const Widget* target = popup.widget("mission_bg_1")->widget(unwrap ? "target_unwrap" : "target_dolls");
    const int done = level.GetLevelGoalAmount() - (unwrap ? icesLeft : dollsLeft);
    target->widget<CharMapText>("num_a")->setText(std::to_string(done));
}

// `share` is of the width of the widget that holds the button.
void CentreAt(Widget& button, float share) {
    button.setAnchor(kAnchorCentre);
    // A widget hangs from its holder's renderer.
    if (const auto* holder = button.parent() ? dynamic_cast<const Widget*>(button.parent()->parent()) : nullptr) {
        // The box need not begin at zero, so its x is added. A share of 0.35 in a box 400 wide
        // that begins at -200 puts the button at -60. Without a holder the button keeps its x.
        button.setX(holder->box().x + holder->box().width * share);
    }
}

}  // namespace

void LevelsMapLayer::OnGameEnd(Object*, bool won, bool firstWin, EOnGameEndReason, int score, bool missionDone,
                               LevelInitializer* level, int icesLeft, int dollsLeft) {
    const int playedLevel = LevelsFactory::getInstance()->GetCurrentLevel();
    const std::array starScores{level->GetStar1Score(), level->GetStar2Score(), level->GetStar3Score()};
    // Reported before the check on the spin popup, so a win counts even when its result is never
    // shown.
    if (won) ReportWin(playedLevel, StarsFor(score, starScores), score);
    if (m_spinPopup && m_spinPopup->IsOpen()) return;

    if (!m_result.popup) CreatePostlevelPopup();
    m_friendScores.loadedRows = 0;
    m_result.won = won;
    // Tied to `won`, so that a loss can never open a level, whatever the caller passes.
    m_result.firstWin = won && firstWin;
    m_result.playedLevel = playedLevel;
    m_result.score = score;
    m_result.starScores = starScores;
    m_result.missionDone = missionDone;
    if (IsNextLevelNew()) {
        // Levels count from 1 and map items from 0, so after level 12 the item at index 12 is
        // level 13. Passing 11 as the open index draws it still locked; RevealNextLevel passes 12
        // later.
        UpdateMenuItemForLevel(playedLevel, playedLevel - 1);
        RemoveLevelAura();
    }

    auto& popup = *m_result.popup;
    AddBear(*popup.widget("upper_images_panel"), won);
    // The popup may be left from an earlier result and still show one of the marks.
    popup.widget("mission_v_1")->setVisible(false);
    popup.widget("mission_x_1")->setVisible(false);
    if (won) {
        ShowWonResult();
    } else {
        ShowLostResult();
    }
    ResetFriendsPanel(popup);
    ShowGoalReached(popup, *level, icesLeft, dollsLeft);
    SetTarget(popup, *level);
    HideMenu();
    popup.OpenNoAnimate();
}

// As the level would have handed it over, with a new definition of that level. It counts as shown once this map has
// come into view.
void LevelsMapLayer::ResumeResult(const WonLevel& result) {
    const auto level = LevelsFactory::getInstance()->GetSelectedLevel();
    if (!level) return WonLevel::Shown();
    // Set before OnGameEnd runs, because ShowGoalReached subtracts what is left from this amount.
    level->SetLevelGoalAmount(result.goalAmount);
    OnGameEnd(nullptr, true, result.firstWin, EOnGameEndReason::Won, result.score, result.goalMet, level.get(),
              result.icesLeft, result.dollsLeft);
    // OnGameEnd can return before it makes a popup, so the flag depends on there being one.
    m_result.resumed = m_result.popup != nullptr;
}

// Whether the result has opened a level that was locked. One behind a gate is opened by the gate.
bool LevelsMapLayer::IsNextLevelNew() const {
    return m_result.firstWin && m_result.playedLevel <= OpenLevelIndex();
}

void LevelsMapLayer::ReportWin(int level, int stars, int score) {
    IncreasePendingRequests();
    const int resetCounter = FBUserDefault::getInstance()->getIntegerForKey(FBUserDefault::kResetCounterKey);
    // The server counts levels from 0, so level 12 is sent as 11, while the calls below take the
    // number as it is. The callback balances IncreasePendingRequests whatever the error code, and
    // it captures nothing, so the answer may arrive after this map has gone.
    ZivarevEvorir::getInstance()->buUpdateServerData({{level - 1, stars, score}}, resetCounter, 0,
                                                     [](const buUpdateData&, fbEErrorCode) { RequestAnswered(); });
    Achievements::getInstance()->publishStarsForLevel(level, stars);
    GooglePlayServices::getInstance()->submitLevelForLeaderboard(level);
    Analytics::getInstance()->trackEvent("Levels", "Won", "Stars", stars);
}

void LevelsMapLayer::CreatePostlevelPopup() {
    const TextureFormat format;
    const auto popup = BasePopUp::CreateHorizontal(
        this, "popup_afterlevel.json", "button_x", [this] { PopupClosed(); }, &m_result.popup, false, false);
    addChild(popup, BasePopUp::kZOrder);
    popup->widget("retry_btn")->onClick([this] { ReplayLevelClicked(); });
    popup->widget("next_btn")->onClick([this] { NextLevelClicked(); });
    popup->widget("brag_btn")->onClick([this] { BragClicked(); });
    m_result.popup = popup;
}

void LevelsMapLayer::ShowWonResult() {
    // Replaces the PopupClosed callback that the popup was created with, so closing a won result
    // goes on to the next step.
    m_result.popup->SetCloseCallback([this] { NextPopupClosed(); });
    // Starts from zero because EndGamePopupMoveEnded calls StartEndLevelScore for a win. A loss
    // has no such step and shows its final score at once.
    ShowScore(0);
}

void LevelsMapLayer::ShowLostResult() {
    const auto& popup = *m_result.popup;
    // After losing a level that was won before, the player may still go on, so two buttons share
    // the row. Otherwise the retry button stands alone in the middle.
    const bool wonBefore = m_result.playedLevel <= LevelsFactory::getInstance()->GetGreatestLevel();
    CentreAt(*popup.widget("retry_btn"), wonBefore ? 0.35f : 0.5f);
    CentreAt(*popup.widget("next_btn"), 0.65f);
    popup.widget("next_btn")->setVisible(wonBefore);
    popup.widget("brag_btn")->setVisible(false);
    for (int star = 0; star < kStarsPerLevel; ++star) ShowStar(star, false);
    MissionMark()->setVisible(true);
    ShowScore(m_result.score);
}

// The tutorial flag is stored before the popup is checked, so it is kept even if the popup has
// gone by now. Everything after the check needs the popup.
void LevelsMapLayer::EndGamePopupMoveEnded(Object*) {
    if (LevelsFactory::getInstance()->GetCurrentLevel() == kLastTutorialLevel) {
        FBUserDefault::getInstance()->setTutorialDone(kLastTutorialLevel, 1);
    }
    if (!m_result.popup) return;
    PopupOpened();

    const auto* files = SharedFiles::getInstance();
    audio().stopMusic();
    PlayMusic(m_result.won ? files->GetWinningBackgroundMusic() : files->GetLosingBackgroundMusic(), false);
    if (m_result.won) StartEndLevelScore();

    m_friendScores.postLevelTable = AddFriendsTable(*m_result.popup);
    m_friendScores.postLevelRequested = false;
}

// Completes what OnGameEnd held back: the next level is drawn open and gets the aura. It does
// nothing unless the result opened a level.
void LevelsMapLayer::RevealNextLevel() {
    if (!IsNextLevelNew()) return;
    UpdateMenuItemForLevel(m_result.playedLevel, m_result.playedLevel);
    setLevelAura();
}

void LevelsMapLayer::ReplayLevelClicked() {
    // If the popup refuses to close, nothing else happens, so the reveal and the pre-level popup
    // follow only an accepted tap.
    if (!m_result.popup->Close([this] { ReplayPopupClosed(); })) return;
    RevealNextLevel();
    OpenPreLevelCommon(m_result.playedLevel);
}

void LevelsMapLayer::BragClicked() {
    m_result.popup->widget("brag_btn")->setEnabled(false);
    auto* client = ZivarevEvorir::getInstance();
    if (!client->buHasInternetConnection()) return ShowError("Failed to brag", "No internet connection");

    StopEndLevelScore();
    // A win may fall short of the first threshold. A score of 90 against 100 counts as 0 stars,
    // but the shared text then says 1.
    const int stars = std::max(StarsFor(m_result.score, m_result.starScores), 1);
    client->fbShare(fmt::format("I earned {} stars in level {}!", stars, m_result.playedLevel),
                    fmt::format("My score is {}! Can you do better? Play Velmora Bubble Shooter", m_result.score),
                    OnlineSettings::get().shareImageUrl, {"vavudivizi", "share", "score"});
}
