// The goal: its count in the top bar, and the announcement that opens the level.
#include "Classes/level_screen/arcade/ArcadeCommon.h"

using namespace engine;
using namespace level_screen;

namespace {

// UpdateTarget asks for the count four times a second instead of being told of each doll, so the
// display can lag by a quarter of a second.
constexpr float kCountSeconds = 0.25f;

struct GoalWording {
    const char* text;
    // Without a movement the figure stands until it is tapped away.
    const char* movement;
};

// The default covers the dolls, and with them any goal not named above.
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
    // A level without a limit shows neither panel. Both numbers are filled in regardless, since
    // the one in a hidden panel is not seen.
    popup.widget("seconds_panel")->setVisible(level.GetLevelMachanism() == LevelMachnism::Seconds);
    popup.widget("shots_panel")->setVisible(level.GetLevelMachanism() == LevelMachnism::Shots);
    popup.widget<CharMapText>("seconds_num")->setText(std::to_string(level.GetTime()));
    popup.widget<CharMapText>("shots_num")->setText(std::to_string(level.GetMaxMoves()));
}

}  // namespace

void ArcadeLevelLayer::AddGoalDisplay() {
    const auto [width, height] = windowSize();
    const float lineHeight = Balls(0.65);
    Sprite* icon = m_goalIcon = AddTo(this, SpriteOfHeight("ingame_target_dropdolls.png", lineHeight), kCounterZOrder);
    icon->setPosition({width - Balls(2) - WidthOf(icon) / 2, height - Balls(0.38)});

    // The loop runs over the addresses of the two members, so that both labels are made alike and
    // stored in one go.
    for (CharMapLabel** number : {&m_freedLabel, &m_totalLabel}) {
        *number = AddTo(this, CharMapLabel::create("0", "bar_font.png", 32, 50), kCounterZOrder);
        (*number)->setAnchor(kAnchorLeft);
        (*number)->setScale(ScaleForHeight(*number, lineHeight));
    }
    // Only the freed count has a fixed place. The slash and the total depend on how wide that
    // count is, and ShowFreed places them.
    m_freedLabel->setPosition({icon->boundingBox().right(), icon->y()});
    m_slash = AddTo(this, Sprite::create("slash.png"), kCounterZOrder);
    m_slash->setAnchor(kAnchorLeft);
    m_slash->setScale(m_freedLabel->scale());

    Sprite* tick = m_goalTick = AddTo(this, SpriteOfHeight("boostmenu_v.png", lineHeight / 2), kCounterZOrder);
    tick->setPosition(icon->position() - Point(WidthOf(tick) / 1.5f, HeightOf(tick) / 2));
    tick->setVisible(false);

    timers().every("updateTarget", kCountSeconds, [this](float) { UpdateTarget(); });
}

Point ArcadeLevelLayer::GetTargetPosition() const {
    return m_goalIcon->position();
}

void ArcadeLevelLayer::SetTarget() {
    // The goal is the number of dolls at the moment of this call, so the dolls have to be counted
    // in the level by then, and AddGoalDisplay must have made the labels.
    m_level->SetLevelGoalAmount(m_level->GetDollsCount());
    m_totalLabel->setText(std::to_string(m_level->GetLevelGoalAmount()));
    ShowFreed(0);
}

void ArcadeLevelLayer::ShowFreed(int freed) {
    const float slashWidth = WidthOf(m_slash);
    // The text comes before the positions, which are measured from its width: going from 9 to 10
    // pushes the slash and the total to the right. The slash starts 0.15 of its width inside the
    // count, and the total starts at 0.75 of the slash, so the three stand close together.
    m_freedLabel->setText(std::to_string(freed));
    m_slash->setPosition(m_freedLabel->position() + Point(WidthOf(m_freedLabel) - 0.15f * slashWidth, 0));
    m_totalLabel->setPosition(m_slash->position() + Point(0.75f * slashWidth, 0));
}

// The count stands still once the level closes: the dolls that drop with a lost board have not been freed.
void ArcadeLevelLayer::UpdateTarget() {
    if (m_closedOnce || m_level->GetLevelGoal() != LevelGoal::FreeDolls) return;
    // Takes effect from the next call on. The call that first sees the level closing still counts
    // once more, so the dolls dropped up to then are shown.
    m_closedOnce = m_mode->GetIfClose();
    // With 12 dolls in the goal and 4 still hanging, this shows 8.
    ShowFreed(m_level->GetLevelGoalAmount() - GetDollsLeft());

    Sprite* tick = m_goalTick;
    // A tick that is already visible has had its entrance, which would otherwise start again every
    // quarter of a second.
    if (GetDollsLeft() > 0 || tick->isVisible()) return;
    // Read before the doubling, because the animation has to end at this size: the tick shrinks
    // from twice its size while it fades in.
    const float scale = tick->scale();
    tick->setScale(scale * 2);
    tick->setOpacity(0);
    tick->setVisible(true);
    tick->run(together(fadeIn(0.4f), scaleTo(0.4f, scale)));
}

void ArcadeLevelLayer::AddGoalAnnouncement() {
    m_goalArmature = AddFigure("BearHappy", windowSize().centre(), kFigureZOrder);
    m_goalArmature->setAnchor({0.45f, 0.5f});
    m_goalArmature->setMovementListener(
        [this](Armature*, MovementEvent event, const std::string&) { hideArmatureCallbackListenerForInfo(event); });

    m_goalPopup = AddPlacard(this, "popup_target.json");
    m_goalPopup->setVisible(false);
    DescribeLevel(*m_goalPopup, *m_level);
}

void ArcadeLevelLayer::ShowInfo() {
    const auto [width, height] = windowSize();
    Armature* figure = m_goalArmature;
    // SkipAnnouncement may have left the figure shrinking, shrunk to nothing or hidden. The
    // leftover actions are stopped, and visibility and scale are set anew.
    figure->stopAllActions();
    figure->setVisible(true);
    figure->setScale(ScaleForWidth(figure, width * kFigureShareOfWidth));
    if (const char* movement = WordingOf(m_level->GetLevelGoal()).movement) {
        figure->animation().play(movement, Looping::Once);
    }
    m_goalAnnouncing = true;
    CloseInGameMenu();
    RefreshControls();

    // A popup still in flight is left to finish, and its own last step clears the showing flag.
    if (m_goalPopup->IsMoving()) return;
    // Half the popup's height above the top edge: with a window 1000 high and a popup of 200, the
    // centre is at 1100.
    const Point above{width / 2, height + m_goalPopup->GetPopupSize().height / 2};
    // SwallowsTouches reads this flag, so the cannon gets no new touch during the 0.4 seconds of
    // the flight.
    m_goalPopupShowing = true;
    m_goalPopup->setPosition(above);
    m_goalPopup->run(sequence(ease(moveTo(0.1f, windowSize().centre()), Ease::BackInOut), moveTo(0.3f, above),
                              call([this] { m_goalPopupShowing = false; })));
}

void ArcadeLevelLayer::hideArmatureCallbackListenerForInfo(MovementEvent event) {
    // Other movement events come here too, and acting on them would hide the figure before its
    // movement has ended.
    if (event != MovementEvent::Complete) return;
    m_goalArmature->setVisible(false);
    EndAnnouncement();
}

void ArcadeLevelLayer::EndAnnouncement() {
    m_goalAnnouncing = false;
    RefreshControls();
}

void ArcadeLevelLayer::SkipAnnouncement() {
    // Cleared by hand, because stopping the actions also drops the call that would have cleared
    // it. Without this the touches would stay swallowed.
    m_goalPopupShowing = false;
    m_goalPopup->stopAllActions();
    // Runs at the end of every swallowed touch, whatever swallowed it, so often there is no figure
    // to send away.
    if (!m_goalAnnouncing) return;
    m_goalArmature->animation().stop();
    m_goalArmature->run(sequence(scaleTo(0.3f, 0), hide()));
    EndAnnouncement();
}
