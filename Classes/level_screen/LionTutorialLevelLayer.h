#pragma once

#include <memory>
#include <queue>

#include "Classes/level_screen/ArcadeLevelLayer.h"

class LionTutorialNode;

// Where a tutorial stands. Entering a state starts its lesson.
enum class ETutorialState : int {
    Free = 0,  // The lion holds back no touch.
    BombLesson = 6,
    ComboLesson = 13,
    SlimeLesson = 38,
    Start = 49,
};

// The level screen of the seven levels that teach something. It deals the first balls to suit the board, marks the
// bubbles that a lesson is about, and may open with a lesson's popup. Its levels have no gift.
class LionTutorialLevelLayer : public ArcadeLevelLayer {
public:
    static engine::Ref<LionTutorialLevelLayer> create(const SExtraArcadePowerups& powerups);
    static engine::Ref<engine::Scene> createScene(const SExtraArcadePowerups& powerups);
    static void PreloadCaching() {}
    // False when the current level is to be played on this screen, however often it has been won.
    static bool IsDoneTutorial();

    LionTutorialLevelLayer();
    ~LionTutorialLevelLayer() override;

    void setScene() override;
    void onEnterFinished() override;
    int GetNewColor() override;
    bool IsRandomGift(int) override { return false; }

    ETutorialState GetTutorialState() const { return m_state; }
    void SetTutorialState(ETutorialState state);

protected:
    bool IsScreenHeld() const override;
    bool SwallowsTouches() const override;

private:
    void AddHiddenTeacher();
    void CreateTutorialPopup(int level);
    void OpenTutorialPopup();
    void TutorialPlayButtonClicked();

    std::unique_ptr<LionTutorialNode> m_lion;
    ETutorialState m_state = ETutorialState::Start;
    // In the level's own codes, before they are shuffled.
    std::queue<int> m_forcedColors;
    engine::Ref<BasePopUp> m_lessonPopup;
};
