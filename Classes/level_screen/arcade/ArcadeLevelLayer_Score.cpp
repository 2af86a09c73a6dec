// The score, its bar and its three stars.
#include "Classes/level_screen/arcade/ArcadeCommon.h"
#include "engine/scene/ProgressBar.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr const char* kFullStarImage = "star_bar_full.png";
constexpr int kFlyingStarZOrder = 6;
constexpr float kSecondsPerPercent = 0.03f;

// Index 0 is the first star, the same order as the marks and m_fullStars.
std::array<int, 3> StarScores(const LevelInitializer& level) {
    return {level.GetStar1Score(), level.GetStar2Score(), level.GetStar3Score()};
}

// The third star stands short of the bar's end.
float ShareOfBar(const LevelInitializer& level, int score) {
    constexpr float kThirdStar = 0.8f;
    const int top = level.GetStar3Score();
    // With the third star at 10000, a score of 5000 gives 0.4, 10000 gives 0.8, and 12500 or more
    // fills the bar. A level whose third star needs nothing gets 0.8 for any score, which avoids a
    // division by zero.
    return top > 0 ? std::min(kThirdStar * static_cast<float>(score) / static_cast<float>(top), 1.0f) : kThirdStar;
}

}  // namespace

void ArcadeLevelLayer::AddScoreBar() {
    const auto [width, height] = windowSize();
    const auto fill = ProgressBar::create(Assets().GetFullBarImage());
    // The smaller of the two scales keeps the bar within both the height and a quarter of the
    // window's width.
    const float scale = std::min(ScaleForHeight(fill, Balls(0.8)), ScaleForWidth(fill, width / 4));
    const float length = fill->contentSize().width * scale;
    // A share of 0 is the bar's left end and 1 its right end; the two bar pictures go at 0.5,
    // their middle.
    const auto pin = [&](const Ref<Sprite>& part, float share) {
        part->setScale(scale);
        part->setPosition({Balls(2) + length * share, height - Balls(0.4)});
        return AddTo(this, part);
    };

    pin(Sprite::create(Assets().GetEmptyBarImage()), 0.5f);
    pin(fill, 0.5f);
    m_scoreBar = fill;

    const std::array marks{Assets().GetStar1BarImage(), Assets().GetStar2BarImage(), Assets().GetStar3BarImage()};
    for (int star = 2; star >= 0; --star) {
        const float share = ShareOfBar(*m_level, StarScores(*m_level)[star]);
        pin(Sprite::create(marks[star]), share);
        m_fullStars[star] = pin(Sprite::create(kFullStarImage), share);
        m_fullStars[star]->setVisible(false);
    }

    m_scoreLabel->setScale(ScaleForHeight(m_scoreLabel, Balls(0.65)));
    m_scoreLabel->setAnchor(kAnchorLeft);
    // The bounding box is read once the bar has its scale and position. The gap of 20 is scaled
    // along with the bar.
    m_scoreLabel->setPosition({fill->boundingBox().right() + scale * 20, fill->y()});
}

void ArcadeLevelLayer::ScoreAdded(int points, int total) {
    LevelLayer::ScoreAdded(points, total);
    m_score = total;
    // A deduction changes m_score but moves neither the bar nor the stars; the next gain brings
    // the bar to the new total.
    if (points < 0) return;
    // Once the win has been kept, what is added to it is kept too.
    if (m_firstWin) m_winGrown = m_winGrewThisTick = true;

    const auto stars = std::ranges::count_if(StarScores(*m_level), [&](int needed) { return needed <= total; });
    // Stars are not taken back here. A gain that passes two thresholds at once is celebrated once,
    // and CelebrateStar then fills both marks.
    if (stars > m_stars) {
        m_stars = static_cast<int>(stars);
        CelebrateStar();
    }

    ProgressBar* fill = m_scoreBar;
    const float percent = ShareOfBar(*m_level, total) * 100;
    if (percent == fill->percent()) return;
    fill->stopAllActions();
    // The time follows the distance, so the bar moves at a steady speed: 10 percent takes 0.3
    // seconds. The distance is absolute because an earlier deduction can leave the bar above its
    // new target.
    fill->run(fillTo(std::abs(percent - fill->percent()) * kSecondsPerPercent, percent));
}

// A big star swells in the middle of the screen and shoots off to the bar.
void ArcadeLevelLayer::CelebrateStar() {
    constexpr float kBeat = 0.3f;
    const ProgressBar* fill = m_scoreBar;
    PlaySound(Assets().GetStarSound(m_stars));
    RunParticles(Assets().GetStarsMagicParticle(), fill->position(), false, 0);

    Sprite* star = AddTo(this, Sprite::create(kFullStarImage), kFlyingStarZOrder);
    star->setScale(0);
    star->setOpacity(180);
    star->setPosition(windowSize().centre());

    const auto fillMarks = [this] {
        // m_stars is read when the star lands, so a star earned during the flight is filled in as
        // well.
        for (int i = 0; i < m_stars; ++i) m_fullStars[i]->setVisible(true);
    };
    const Point barEnd{fill->boundingBox().right(), fill->y()};
    star->run(sequence(scaleTo(kBeat, ScaleForWidth(star, Balls(6))),
                       together(scaleTo(kBeat, 0), moveTo(kBeat, barEnd)), call(fillMarks), removeSelf()));
}
