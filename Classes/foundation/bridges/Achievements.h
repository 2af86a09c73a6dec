#pragma once

#include "Classes/foundation/bridges/AchievementType.h"

// The rules that turn what happens in the game into achievements.
class Achievements {
public:
    static Achievements* getInstance();

    void publishAchievement(EAchievementType achievement);
    void publishIncreamentAchievement(EAchievementType achievement, int steps);

    // Forgets the feats of the level before.
    void initLevel();
    // Publishes the highest mark that the score has reached, each time anew.
    void publishScore(int score);
    // `turn` is the number of shots left when the feat was done.
    void publishFireball(int turn);
    void publishBubbleDrop(int turn);

    // `world` counts from 0, `level` from 1.
    void publishToltalStars(int lastCount, int stars, int world);
    void publishStarsForLevel(int level, int stars);
    void publishWorldUnlock(int world);

private:
    struct FeatRule;
    // How often a feat was done in this level, and the turn on which its present run began (0 for none).
    struct Feat {
        int count = 0;
        int firstTurn = 0;
    };

    void publishFeat(Feat& feat, const FeatRule& rule, int turn);
    // Publishes nothing when no achievement has that name.
    void publishNamed(std::string_view name);

    Feat m_fireballs;
    Feat m_drops;
};
