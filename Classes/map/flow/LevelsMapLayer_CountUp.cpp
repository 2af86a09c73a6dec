/*
 * Counts the score up in the result popup, revealing stars as their scores are passed and the
 * mission's mark at the end. StartEndLevelScore starts a named timer after a short delay, and
 * updateEndLevelScore advances the count on its ticks. A touch on the panel jumps to the final
 * state through StopEndLevelScore. Both ways of finishing go through EndCounting, which stops the
 * timer and the looping sound.
 */
#include <algorithm>

#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/Sound.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/map/LevelsMapLayer.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapEffects.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace world_map;

namespace {

constexpr const char* kCountTimer = "count-up";
constexpr float kCountDelay = 0.2f;
constexpr float kCountInterval = 0.016f;
// At a tick of 0.016 seconds, 30 points are about 1875 a second; past the last star's score, 70
// points are about 4375.
constexpr int kCountStep = 30;
constexpr int kCountStepAboveStars = 70;

// The position in the array is the order of earning, which differs from the widgets' numbering:
// star 0 is "star_gold_1" and star 2 is "star_gold_0".
constexpr const char* kGoldStars[kStarsPerLevel] = {"star_gold_1", "star_gold_2", "star_gold_0"};
constexpr const char* kGrayStars[kStarsPerLevel] = {"star_gray_1", "star_gray_2", "star_gray_0"};

void RevealStar(const BasePopUp& popup, int star) {
    constexpr float kTime = 0.1f;
    Widget* gold = popup.widget(kGoldStars[star]);
    gold->setVisible(true);
    gold->setOpacity(0);
    gold->run(together(fadeIn(kTime), scaleTo(kTime, 1)));
    // The gray star stays visible but fades and shrinks to nothing, while ShowStar switches it off
    // outright.
    popup.widget(kGrayStars[star])->run(together(fadeOut(kTime), scaleTo(kTime, 0)));
    PlaySound(SharedFiles::getInstance()->GetStarSound(star + 1));

    const auto sparks = StarSparks();
    sparks->setScale(5);
    gold->renderer()->addChild(sparks, 100);
}

}  // namespace

void LevelsMapLayer::ShowScore(int score) {
    m_result.popup->widget<CharMapText>("game_score")->setText(std::to_string(score));
}

void LevelsMapLayer::ShowStar(int star, bool earned) {
    m_result.popup->widget(kGoldStars[star])->setVisible(earned);
    m_result.popup->widget(kGrayStars[star])->setVisible(!earned);
}

Widget* LevelsMapLayer::MissionMark() const {
    return m_result.popup->widget(m_result.missionDone ? "mission_v_1" : "mission_x_1");
}

void LevelsMapLayer::StartEndLevelScore() {
    m_result.countedScore = 0;
    Widget* panel = m_result.popup->widget("end_game_popup");
    panel->setTouchEnabled(true);
    panel->setTouchHandler([this](Widget*, TouchEvent) { StopEndLevelScore(); });
    // The delay runs on the score widget, so stopping that widget's actions cancels a count that
    // has not begun.
    m_result.popup->widget("game_score")->run(sequence(delay(kCountDelay), call([this] {
                                                           timers().every(kCountTimer, kCountInterval,
                                                                          [this](float) { updateEndLevelScore(); });
                                                       })));
}

void LevelsMapLayer::updateEndLevelScore() {
    if (!m_result.popup || !m_result.popup->IsOpen()) return EndCounting();
    const int previous = m_result.countedScore;
    // The count is 0 only on the first tick, so the loop starts once. With a score of 0 it starts
    // and is stopped within the same tick.
    if (previous == 0) m_result.countingSound = PlaySound(SharedFiles::getInstance()->GetScoreCountSound(), true);

    if (previous >= m_result.score) {
        Widget* mark = MissionMark();
        // The action takes the normal scale as its target before the next line enlarges the mark.
        // A mark of scale 1 jumps to 2.5 and settles back to 1 in half a second.
        mark->run(scaleTo(0.5f, mark->scale()));
        mark->setScale(mark->scale() * 2.5f);
        mark->setVisible(true);
        return EndCounting();
    }

    const auto& starScores = m_result.starScores;
    const int step = previous > starScores.back() ? kCountStepAboveStars : kCountStep;
    const int counted = m_result.countedScore = std::min(previous + step, m_result.score);
    ShowScore(counted);
    // The range excludes `previous` and includes `counted`, so a star is not revealed twice: with
    // a star at 90, the tick from 60 to 90 reveals it and the one from 90 to 120 does not. One
    // tick reveals one star, which relies on star scores lying at least a step apart.
    const auto reached =
        std::ranges::find_if(starScores, [&](int score) { return previous < score && score <= counted; });
    if (reached != starScores.end()) RevealStar(*m_result.popup, static_cast<int>(reached - starScores.begin()));
}

void LevelsMapLayer::StopEndLevelScore() {
    // This comes before the null check, so the timer and the sound end even when the popup is
    // gone.
    EndCounting();
    if (!m_result.popup) return;
    // The count may still be waiting to start.
    m_result.popup->widget("game_score")->stopAllActions();
    m_result.popup->widget("end_game_popup")->setTouchEnabled(false);
    MissionMark()->setVisible(true);
    ShowScore(m_result.score);
    for (int star = 0; star < kStarsPerLevel; ++star) {
        // A score equal to the star's earns it, as in the count. Unearned stars are left as they
        // are.
        if (m_result.starScores[static_cast<std::size_t>(star)] <= m_result.score) ShowStar(star, true);
    }
}

void LevelsMapLayer::EndCounting() {
    timers().cancel(kCountTimer);
    // The handle is swapped for 0, so a second call does not pass the old one on again.
    audio().stopEffect(std::exchange(m_result.countingSound, 0));
}
