#pragma once

#include "Classes/foundation/bridges/AchievementType.h"
#include "engine/actions/Timers.h"

#include <functional>

// The host's own numbers for the events that its quests count.
enum class EGoogleEventType {};

// The host's games service: achievements, the leaderboard and quests.
class GooglePlayServices {
public:
    static GooglePlayServices* getInstance();

    // Reaches the host only the first time on a device.
    void connnect();

    void publishAchievement(EAchievementType achievement);
    void publishIncreamentAchievement(EAchievementType achievement, int steps);
    // `level` counts from 1.
    void submitLevelForLeaderboard(int level);
    void publishEvent(EGoogleEventType event, int count);

    void showAchievements();
    void showLeaderBoard();
    void showQuests();

    // Answers in a later frame whether there are new quests. A second request meanwhile replaces the callback.
    void checkNewQuests(std::function<void(bool)> callback);
    // The coins that completed quests have earned.
    int getCompetedQuestsPrize();

private:
    void CheckQuestsChanged(float);

    std::function<void(bool)> m_questsCallback;
    engine::Timers m_poll;
};
