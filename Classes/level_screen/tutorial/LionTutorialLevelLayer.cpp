/*
 * Lays a tutorial over an ordinary arcade level: chosen first balls, marked bubbles and a lesson
 * popup, as a table keyed by level number decides. setScene queues the balls, lets the base class
 * build the scene and then prepares the popup. onEnterFinished applies the level's state, which
 * marks the bubbles and may open that popup. During play GetNewColor uses up the queue, and the
 * touch checks add the popup and the lion to the base class's own reasons.
 */
#include "Classes/level_screen/LionTutorialLevelLayer.h"

#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "Classes/level_screen/tutorial/HighlightLayer.h"
#include "Classes/level_screen/tutorial/LionTutorialNode.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/levels/RandomLevelInitializer.h"
#include "engine/armature/ArmatureRegistry.h"
#include "engine/core/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace level_screen;

namespace {

struct Lesson {
    const char* upperText;
    const char* lowerText;
    const char* picture;
    const char* badge;
};

constexpr Lesson kBombLesson{"Drop at least 10 bubbles", "at once for a cotton candy!", "tutorial_bomb_img.png",
                             "tutorial_bomb_circle.png"};
constexpr Lesson kComboLesson{"Make a 7 hits combo", "to get a fireball", "tutorial_combo_img.png",
                              "tutorial_combo_circle.png"};

struct Tutorial {
    int level;
    // The first balls, in the codes of the level's grid.
    std::vector<int> balls;
    // Start marks no bubbles and opens no popup, so a level that keeps it gets nothing but its
    // first balls.
    ETutorialState state = ETutorialState::Start;
    // Null for a level without a popup.
    const Lesson* lesson = nullptr;
};

// Null for a level that teaches nothing.
const Tutorial* TutorialOf(int level) {
    // Level 6, for example, starts with two balls of code 1, hints a row and opens the bomb popup,
    // while level 42 leaves the balls to the base class and only makes slime.
    static const Tutorial kTutorials[] = {
        {1, {1, 5, 4}},
        {2, {6, 1, 4}},
        {6, {1, 1}, ETutorialState::BombLesson, &kBombLesson},
        {11, {2, 2}},
        {23, {4, 2, 6, 3, 5, 1, 4}, ETutorialState::ComboLesson, &kComboLesson},
        {42, {}, ETutorialState::SlimeLesson},
        {155, {1, 5, 3}},
    };
    const Tutorial* tutorial = std::ranges::find(kTutorials, level, &Tutorial::level);
    return tutorial == std::end(kTutorials) ? nullptr : tutorial;
}

const Tutorial* CurrentTutorial() {
    return TutorialOf(LevelsFactory::getInstance()->GetCurrentLevel());
}

constexpr int kHintedRow = 13;
constexpr int kSlimeRow = 4;

}  // namespace

Ref<LionTutorialLevelLayer> LionTutorialLevelLayer::create(const SExtraArcadePowerups& powerups) {
    return makeInitialised<LionTutorialLevelLayer>(powerups);
}

Ref<Scene> LionTutorialLevelLayer::createScene(const SExtraArcadePowerups& powerups) {
    return Scene::create(create(powerups));
}

// Asks only whether the current level has an entry in the table. No progress is looked at, so a
// tutorial level gives false however often it has been played.
bool LionTutorialLevelLayer::IsDoneTutorial() {
    return CurrentTutorial() == nullptr;
}

LionTutorialLevelLayer::LionTutorialLevelLayer() = default;

LionTutorialLevelLayer::~LionTutorialLevelLayer() {
    log::info("destructing LionTutorialLevelLayer");
}

void LionTutorialLevelLayer::setScene() {
    // Queued before the base class builds the scene, so that any colour it asks for meanwhile
    // already comes from the queue.
    if (const Tutorial* tutorial = CurrentTutorial()) {
        for (const int code : tutorial->balls) m_forcedColors.push(code);
    }
    ArcadeLevelLayer::setScene();
    // The lion and the popup are measured from the top bar, so they have to wait for a built
    // scene.
    if (!IsBuilt()) return;
    AddHiddenTeacher();
    CreateTutorialPopup(GetLevelNumber());
}

// The lion and its props stand ready, but no lesson calls for them at present.
void LionTutorialLevelLayer::AddHiddenTeacher() {
    armatures().addFile(Assets().GetFingerAnimFingerJson());

    m_lion = std::make_unique<LionTutorialNode>(m_topBar->y() + HeightOf(m_topBar));
    m_lion->AddTo(this);
    // One step below the lion, so that the shade darkens the level but not him.
    AddTo(this, HighlightLayer::create(), LionTutorialNode::kZOrder - 1)->setVisible(false);

    const TextStyle style{.font = Assets().GetTutorialFont(), .size = TutorialScale() * 20, .box = windowSize()};
    Label* prompt = AddTo(this, Label::create("Tap to Continue", style), LionTutorialNode::kZOrder);
    prompt->setAnchor({0.5f, 1.1f});
    prompt->setPosition(windowSize().centre());
    prompt->setVisible(false);
}

void LionTutorialLevelLayer::onEnterFinished() {
    if (const Tutorial* tutorial = TutorialOf(GetLevelNumber())) SetTutorialState(tutorial->state);
    ArcadeLevelLayer::onEnterFinished();
}

// Marks are only added here: a later state does not take back the hints or the slime of an earlier
// one. Slime goes to the odd columns of its row, 1, 3, 5 and so on, and empty cells are passed
// over.
void LionTutorialLevelLayer::SetTutorialState(ETutorialState state) {
    m_state = state;
    for (Ball* ball : GetAllBubbles()) {
        if (ball->IsEmpty()) continue;
        const auto [row, col] = ball->GetCell();
        if (state == ETutorialState::BombLesson && row == kHintedRow) ball->SetIsHint(true);
        if (state == ETutorialState::SlimeLesson && row == kSlimeRow && col % 2 == 1) ball->SetIsSlime(true);
    }
    if (state == ETutorialState::BombLesson || state == ETutorialState::ComboLesson) OpenTutorialPopup();
}

// The forced balls come first, each used once; then the base class chooses. Codes count from 1, so
// one is taken off for Getpromation and put back on its answer: code 6 asks for 5, and an answer
// of 2 gives colour 3.
int LionTutorialLevelLayer::GetNewColor() {
    if (m_forcedColors.empty()) return ArcadeLevelLayer::GetNewColor();
    const int code = m_forcedColors.front();
    m_forcedColors.pop();
    return 1 + m_level->Getpromation(code - 1);
}

void LionTutorialLevelLayer::CreateTutorialPopup(int level) {
    const Tutorial* tutorial = TutorialOf(level);
    const Lesson* lesson = tutorial ? tutorial->lesson : nullptr;
    // m_lessonPopup then stays unset, which is why OpenTutorialPopup tests it.
    if (!lesson) return;

    m_lessonPopup = BasePopUp::CreateCentral(
        this, "popup_tutorial.json", "play_btn", [this] { TutorialPlayButtonClicked(); }, nullptr, true, false, true);
    BasePopUp& popup = *m_lessonPopup;
    popup.ResizeThePopupDueToLackOfSpace(Settings().GetPopupResizeLuckOfSpace().x, HeightOf(m_topBar));
    popup.setScale(0.9f);
    for (const std::string side : {"front", "back"}) {
        popup.widget<Text>("text_up_" + side)->setText(lesson->upperText);
        popup.widget<Text>("text_down_" + side)->setText(lesson->lowerText);
    }
    popup.widget<ImageView>("main_img")->setPicture(lesson->picture);
    popup.widget<ImageView>("mission_circle")->setPicture(lesson->badge);
}

void LionTutorialLevelLayer::OpenTutorialPopup() {
    if (!m_lessonPopup) return;
    m_lessonPopup->Open();
    // IsScreenHeld depends on the popup, so the controls are refreshed after it has been opened.
    RefreshControls();
}

// Runs as the callback of the popup's own button, so the popup exists and is not tested for here.
void LionTutorialLevelLayer::TutorialPlayButtonClicked() {
    m_lessonPopup->DisableCancel();
    setTouchesEnabled(true);
    RefreshControls();
}

bool LionTutorialLevelLayer::IsScreenHeld() const {
    return IsUp(m_lessonPopup) || ArcadeLevelLayer::IsScreenHeld();
}

bool LionTutorialLevelLayer::SwallowsTouches() const {
    // A visible lion blocks touches only until the state is Free; from then on he may stay in view
    // during play.
    const bool lionSpeaks = m_lion->isVisible() && m_state != ETutorialState::Free;
    return IsInView(m_lessonPopup) || lionSpeaks || ArcadeLevelLayer::SwallowsTouches();
}
