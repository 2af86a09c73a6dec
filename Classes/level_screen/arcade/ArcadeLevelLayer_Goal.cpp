// The goal: its count in the top bar, and the announcement that opens the level.
#include "Classes/level_screen/arcade/ArcadeCommon.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr float kCountSeconds = 0.25f;

struct GoalWording {
    const char* text;
    // Without a movement the figure stands until it is tapped away.
    const char* movement;
};

GoalWording WordingOf(LevelGoal goal) {
    switch (goal) {
        case LevelGoal::ReachScore: return {"Reach The Target score", nullptr};
        case LevelGoal::PopAll: return {"Pop all bubbles", nullptr};
        case LevelGoal::UnwrapAll: return {"Unwrap all bubbles", "Unwarpallthebubbles"};
        default: return {"Drop all dolls", "Freedallthedolls"};
    }
}

void DescribeLevel(const BasePopUp& popup, const LevelInitializer& level) {
    popup.widget<Text>("text_top")->setText(WordingOf(level.GetLevelGoal()).text);
    popup.widget("seconds_panel")->setVisible(level.GetLevelMachanism() == LevelMachnism::Seconds);
    popup.widget("shots_panel")->setVisible(level.GetLevelMachanism() == LevelMachnism::Shots);
    popup.widget<CharMapText>("seconds_num")->setText(std::to_string(level.GetTime()));
    popup.widget<CharMapText>("shots_num")->setText(std::to_string(level.GetMaxMoves()));
}

}  // namespace

void ArcadeLevelLayer::AddGoalDisplay() {
    const auto [width, height] = windowSize();
    const float lineHeight = Balls(0.65);
    Sprite* icon = m_goal.icon = AddTo(this, SpriteOfHeight("ingame_target_dropdolls.png", lineHeight), kCounterZOrder);
    icon->setPosition({width - Balls(2) - WidthOf(icon) / 2, height - Balls(0.38)});

    for (CharMapLabel** number : {&m_goal.freed, &m_goal.total}) {
        *number = AddTo(this, CharMapLabel::create("0", "bar_font.png", 32, 50), kCounterZOrder);
        (*number)->setAnchor(kAnchorLeft);
        (*number)->setScale(ScaleForHeight(*number, lineHeight));
    }
    m_goal.freed->setPosition({icon->boundingBox().right(), icon->y()});
    m_goal.slash = AddTo(this, Sprite::create("slash.png"), kCounterZOrder);
    m_goal.slash->setAnchor(kAnchorLeft);
    m_goal.slash->setScale(m_goal.freed->scale());

    Sprite* tick = m_goal.tick = AddTo(this, SpriteOfHeight("boostmenu_v.png", lineHeight / 2), kCounterZOrder);
    tick->setPosition(icon->position() - Point(WidthOf(tick) / 1.5f, HeightOf(tick) / 2));
    tick->setVisible(false);

    timers().every("updateTarget", kCountSeconds, [this](float) { UpdateTarget(); });
}

Point ArcadeLevelLayer::GetTargetPosition() const {
    return m_goal.icon->position();
}

void ArcadeLevelLayer::SetTarget() {
    m_level->SetLevelGoalAmount(m_level->GetDollsCount());
    m_goal.total->setText(std::to_string(m_level->GetLevelGoalAmount()));
    ShowFreed(0);
}

void ArcadeLevelLayer::ShowFreed(int freed) {
    const float slashWidth = WidthOf(m_goal.slash);
    m_goal.freed->setText(std::to_string(freed));
    m_goal.slash->setPosition(m_goal.freed->position() + Point(WidthOf(m_goal.freed) - 0.15f * slashWidth, 0));
    m_goal.total->setPosition(m_goal.slash->position() + Point(0.75f * slashWidth, 0));
}

// The count stands still once the level closes: the dolls that drop with a lost board have not been freed.
void ArcadeLevelLayer::UpdateTarget() {
    if (m_goal.settled || m_level->GetLevelGoal() != LevelGoal::FreeDolls) return;
    m_goal.settled = m_mode->GetIfClose();
    ShowFreed(m_level->GetLevelGoalAmount() - GetDollsLeft());

    Sprite* tick = m_goal.tick;
    if (GetDollsLeft() > 0 || tick->isVisible()) return;
    const float scale = tick->scale();
    tick->setScale(scale * 2);
    tick->setOpacity(0);
    tick->setVisible(true);
    tick->run(together(fadeIn(0.4f), scaleTo(0.4f, scale)));
}

void ArcadeLevelLayer::AddGoalAnnouncement() {
    m_goal.figure = AddFigure("BearHappy", windowSize().centre());
    m_goal.figure->setAnchor({0.45f, 0.5f});
    m_goal.figure->setMovementListener([this](Armature* figure, MovementEvent event, const std::string&) {
        if (event != MovementEvent::Complete) return;
        figure->setVisible(false);
        EndAnnouncement();
    });

    m_goal.popup = AddPlacard(this, "popup_target.json");
    m_goal.popup->setVisible(false);
    DescribeLevel(*m_goal.popup, *m_level);
}

void ArcadeLevelLayer::ShowInfo() {
    const auto [width, height] = windowSize();
    Armature* figure = m_goal.figure;
    figure->stopAllActions();
    figure->setVisible(true);
    figure->setScale(ScaleForWidth(figure, width * kFigureShareOfWidth));
    if (const char* movement = WordingOf(m_level->GetLevelGoal()).movement) {
        figure->animation().play(movement, Looping::Once);
    }
    m_goal.announcing = true;
    CloseInGameMenu();
    RefreshControls();

    if (m_goal.popup->IsMoving()) return;
    const Point above{width / 2, height + m_goal.popup->GetPopupSize().height / 2};
    m_goal.popupShowing = true;
    m_goal.popup->setPosition(above);
    m_goal.popup->run(sequence(ease(moveTo(0.1f, windowSize().centre()), Ease::BackInOut), moveTo(0.3f, above),
                               call([this] { m_goal.popupShowing = false; })));
}

void ArcadeLevelLayer::EndAnnouncement() {
    m_goal.announcing = false;
    RefreshControls();
}

void ArcadeLevelLayer::SkipAnnouncement() {
    m_goal.popupShowing = false;
    m_goal.popup->stopAllActions();
    if (!m_goal.announcing) return;
    m_goal.figure->animation().stop();
    m_goal.figure->run(sequence(scaleTo(0.3f, 0), hide()));
    EndAnnouncement();
}
