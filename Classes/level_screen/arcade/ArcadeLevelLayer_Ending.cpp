// The end of a level: the celebration or the failure, the stored result, and the way back to the map.
#include "Classes/foundation/bridges/Analytics.h"
#include "Classes/foundation/widgets/LoadingTransition.h"
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "Classes/level_screen/difficulty/EaseLevels.h"
#include "Classes/levels/WonLevel.h"
#include "Classes/map/LevelsMapLayer.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Random.h"
#include "engine/render/FrameCache.h"
#include "engine/storage/Store.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr float kSecondsBeforeLeaving = 0.6f;
// While the win sequence adds to the score, the kept win follows it, at most once in so many ticks: a quarter of a
// second. A game that ends at any moment has then kept what it showed half a second before, even with ticks that take
// half as long again as they should, and magic time costs about four saves a second.
constexpr int kTicksBetweenKeptWins = kTicksPerSecond / 4;
// A tick that adds to the score has a blast or an explosion of its own to pay for, so a save waits for one that does
// not, but only so long.
constexpr int kTicksASaveWaits = 5;
constexpr float kCurtainSeconds = 0.3f;

constexpr int kJumpingBearTag = 13245;
constexpr int kJumpFrames = 20;
constexpr float kJumpFrameSeconds = 0.04f;

const char* FailureText(EOnGameEndReason reason) {
    switch (reason) {
        case EOnGameEndReason::ReachedBottom: return "You reached the bottom";
        case EOnGameEndReason::OutOfShots: return "Out of shots";
        case EOnGameEndReason::OutOfTime: return "Out of time";
        default: return "";
    }
}

}  // namespace

bool ArcadeLevelLayer::IsWon() const {
    return m_mode->GetCannonShotsWin() && !m_failing;
}

void ArcadeLevelLayer::OnGameEnd(bool won, EOnGameEndReason reason) {
    if (m_leaving || m_failing || (!won && IsOfferUp())) return;
    CountWhatIsLeft();

    if (won && GetScore() >= m_level->GetStar1Score()) {
        // With what magic time has added.
        KeepWin();
        ReportResult("Won");
        return ChangeToLevelsMap(true, reason);
    }
    ClosedOpenedPopups();
    ReportResult("Lost");
    reason == EOnGameEndReason::ReachedBottom ? ShowLevelFailed(reason) : ShowPurchaseEndPopup(reason);
}

void ArcadeLevelLayer::CountWhatIsLeft() {
    const bool countsDolls = m_level->GetLevelGoal() == LevelGoal::FreeDolls;
    m_iceLeft = static_cast<int>(GetAllIce().size());
    m_dollVezazezLeft = countsDolls ? GetDollsLeft() : GetTotalVezazez(kColorAvatar);
}

// The win is the player's from the moment the rules find it, whatever ends the game before the map has shown it: the
// score and the stars that it has then are stored at once, again and again as the bombs and magic time add to them,
// and at the end. Whether it is the level's first win is decided before the first of these.
void ArcadeLevelLayer::KeepWin() {
    if (m_failing || m_leaving || GetScore() < m_level->GetStar1Score()) return;
    m_winGrown = false;
    m_ticksSinceKept = m_ticksPutOff = 0;
    const Store::Batch change(store());
    if (!m_firstWin) {
        m_firstWin = WonLevel::IsFirstWin(m_levelNumber);
        EaseLevels::getInstance()->OnWinLevel(m_levelNumber);
        CountWhatIsLeft();
    }
    WonLevel{.level = m_levelNumber,
             .score = m_mode->GetScore(),
             .stars = GetStars(),
             .firstWin = *m_firstWin,
             .goalMet = IsGoalMet(true),
             .goalAmount = m_level->GetLevelGoalAmount(),
             .icesLeft = m_iceLeft,
             .dollsLeft = m_dollVezazezLeft}
        .Keep();
}

// Called every tick.
void ArcadeLevelLayer::KeepWinAsItGrows() {
    const bool grewNow = std::exchange(m_winGrewThisTick, false);
    if (m_ticksSinceKept < kTicksBetweenKeptWins) ++m_ticksSinceKept;
    if (!m_winGrown || m_ticksSinceKept < kTicksBetweenKeptWins) return;
    if (grewNow && m_ticksPutOff++ < kTicksASaveWaits) return;
    KeepWin();
}

void ArcadeLevelLayer::ReportResult(const char* action) {
    Analytics* analytics = Analytics::getInstance();
    analytics->trackEvent("Levels", action, "Moves", m_shotsShown);
    analytics->trackEvent("Levels", action, "Level", m_levelNumber);
    analytics->trackEvent("Levels", action, "Score", m_mode->GetScore());
}

void ArcadeLevelLayer::Runbearjump() {
    // The win sequence has just begun.
    KeepWin();
    if (childByTag(kJumpingBearTag)) return;
    std::vector<Ref<SpriteFrame>> jump{frames().get(Assets().GetBearJumpingImage())};
    for (int i = 1; i < kJumpFrames; ++i) jump.push_back(frames().get(fmt::format("JumpingTeddy{:04}.png", i)));

    const Size cannon = m_cannon->contentSize() * m_cannonInitialScale;
    const auto bear = Sprite::fromFrame(jump.front());
    bear->setScale(ScaleForHeight(bear, 1.35f * cannon.height));
    bear->setPosition({m_cannonPos.x - WidthOf(bear) / 2 - cannon.width / 2, m_bear->y()});
    bear->run(forever(playFrames(std::move(jump), kJumpFrameSeconds)));
    addChild(bear, 0, kJumpingBearTag);

    m_bear->setVisible(false);
    m_bearShadow->setVisible(false);
}

// The cannon stays only if it has the magic shots to fire.
void ArcadeLevelLayer::RunWinAnimations() {
    constexpr float kExitSeconds = 0.3f;
    if (!m_mode->GetCannonShotsWin()) {
        const Point drop{0, -(m_cannon->y() + HeightOf(m_cannon))};
        for (Node* part : std::initializer_list<Node*>{m_myBall->GetSprite(), m_nextBall->GetSprite(),
                                                       m_boostBall->GetSprite(), m_cannon}) {
            part->stopAllActions();
            part->run(moveBy(kExitSeconds, drop));
        }
        m_cannonFront->run(fadeOut(kExitSeconds));
    }
    ClosedOpenedPopups();
}

void ArcadeLevelLayer::AddFailFigure() {
    armatures().addFile("bodypartsendscreen.ExportJson");
    Armature* figure = m_failArmature = AddFigure("bodypartsendscreen", windowSize().centre(), kFigureZOrder);
    figure->setScale(ScaleForWidth(figure, windowSize().width * kFigureShareOfWidth));
    figure->setAnchor({0.617f, 0.5f});
}

void ArcadeLevelLayer::ShowLevelFailed(EOnGameEndReason reason) {
    m_failing = true;
    CancelBoost();
    m_mode->GameIsOver();
    ClosedOpenedPopups();
    RefreshControls();
    setTouchesEnabled(false);

    run(Later(0.5f, [this] {
        const bool unwrap = m_level->GetLevelGoal() == LevelGoal::UnwrapAll;
        PlaySound(Assets().GetYouLoseSound());
        m_failArmature->setVisible(true);
        m_failArmature->animation().play(unwrap ? "badboyfailed_unwarpallbubbles" : "badboyfailedfreedolls",
                                         Looping::Once);
    }));

    // The figure says it all. The popup is never seen, and only times the way back.
    BasePopUp* popup = AddPlacard(this, "popup_level_failed.json");
    popup->widget<Text>("text")->setText(FailureText(reason));
    popup->setVisible(false);
    popup->run(sequence(FlyPast(1.2f), call([this, reason] { ChangeToLevelsMap(false, reason); })));
}

void ArcadeLevelLayer::ChangeToLevelsMap(bool won, EOnGameEndReason reason) {
    if (std::exchange(m_leaving, true)) return;
    m_won = won;
    m_endReason = reason;
    RefreshControls();

    run(Later(kSecondsBeforeLeaving, [this] {
        audio().stopAllEffects();

        // The map is built behind the curtain, which keeps this screen until then.
        const auto map = LevelsMapLayer::createScene([screen = Weak(this)](Object* layer) {
            if (const auto self = screen.lock()) self->GameEnded(*static_cast<LevelsMapLayer*>(layer));
        });
        const auto curtain = LoadingTransition::create(kCurtainSeconds, map, random::below(2) == 0);
        curtain->SetCallback([map] { static_cast<LevelsMapLayer*>(map->content())->EndGamePopupMoveEnded(map); });
        director().replaceScene(curtain);
    }));
}

bool ArcadeLevelLayer::IsGoalMet(bool won) const {
    return m_level->GetLevelGoal() == LevelGoal::ReachScore ? m_level->GetReachScore() <= GetScore() : won;
}

void ArcadeLevelLayer::GameEnded(ArcadeLayerDelegate& map) {
    // A win has reset the easing when it was kept.
    if (!m_won) EaseLevels::getInstance()->OnLoseLevel(m_levelNumber, m_endReason);
    map.OnGameEnd(this, m_won, m_firstWin.value_or(false), m_endReason, GetScore(), IsGoalMet(m_won), m_level.get(),
                  m_iceLeft, m_dollVezazezLeft);
}

void ArcadeLevelLayer::LeaveWithoutResult() {
    if (std::exchange(m_leaving, true)) return;
    audio().stopAllEffects();
    audio().stopMusic();
    director().replaceScene(LoadingTransition::create(kCurtainSeconds, LevelsMapLayer::createScene({}), false));
}
