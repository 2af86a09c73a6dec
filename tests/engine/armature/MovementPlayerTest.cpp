/*
 * Drives a MovementPlayer by hand, without a figure, and checks which frame it shows and on which
 * tick it reports an event. The fixture counts ticks, turns each event into a line such as "10
 * complete once", and then lets a test's reaction call back into the player. Ticks are never
 * reset, so numbers run on through a test.
 */
#include "engine/armature/MovementPlayer.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "tests/engine/armature/Parsed.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class MovementPlayerTest : public EngineTest {
protected:
    void advance(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // Counted before the player moves, so that events from the first step carry the number
            // 1.
            ++m_tick;
            m_player.advance(1 / 60.0f);
        }
    }

    void record(MovementEvent event, const std::string& movement) {
        constexpr const char* kNames[] = {"start", "complete", "loop"};
        // Stored before the reaction runs, so the order stays right even if the reaction plays or
        // stops something. The names follow the order of the enum's values.
        m_events.push_back(fmt::format("{} {} {}", m_tick, kNames[static_cast<int>(event)], movement));
        if (m_reaction) m_reaction(event);
    }

    const ArmatureRecord m_record = parsed(R"(armature "A"
        movement "once" frames=10; movement "slow" frames=6 speed=0.4; movement "round" frames=4 loop)");
    // Refers to m_record, which therefore has to be declared first. The members that record() uses
    // are built after the player, so its constructor must not report events.
    MovementPlayer m_player{m_record, std::bind_front(&MovementPlayerTest::record, this)};
    int m_tick = 0;
    std::vector<std::string> m_events;
    std::function<void(MovementEvent)> m_reaction;
};

}  // namespace

TEST_F(MovementPlayerTest, LastsItsFramesOverItsSpeedAndEndsOnItsLastFrame) {
    EXPECT_EQ(m_player.shownMovement()->name, "once");
    EXPECT_FALSE(m_player.isPlaying());

    m_player.play("slow");
    advance(5);
    // Six frames at speed 0.4 take 15 ticks, in which the frame goes from 0 to 5; five ticks are a
    // third of the way.
    EXPECT_NEAR(m_player.shownFrame(), 5 / 3.0, 1e-4);
    EXPECT_EQ(m_player.currentMovement(), "slow");
    advance(15);
    EXPECT_EQ(m_player.shownFrame(), 5);
    EXPECT_EQ(m_player.currentMovement(), "");

    m_player.setSpeedScale(0.5f);
    // Looping::Once overrides the loop of the record. Four frames at half speed take 8 ticks, 21
    // to 28.
    m_player.play("round", Looping::Once);
    advance(20);
    EXPECT_THAT(m_events, ElementsAre("1 start slow", "15 complete slow", "21 start round", "28 complete round"));
}

TEST_F(MovementPlayerTest, AListStaysWithALoopingMovement) {
    m_player.playList({"once", "round", "slow"});
    advance(10);
    EXPECT_TRUE(m_player.isPlaying());
    advance(9);
    EXPECT_THAT(m_events,
                ElementsAre("1 start once", "10 complete once", "11 start round", "14 loop round", "18 loop round"));
    // Tick 19 is the first of a new round, which covers frames 0 to 3 in 4 ticks. "slow" never
    // gets its turn.
    EXPECT_NEAR(m_player.shownFrame(), 0.75, 1e-4);
}

TEST_F(MovementPlayerTest, AListenerThatPlaysOrStopsTakesOverFromTheList) {
    m_reaction = [this](MovementEvent event) {
        // On Complete the player already counts as stopped, although the list still holds "slow".
        if (event == MovementEvent::Complete && !m_player.isPlaying()) m_player.play("once", Looping::Forever);
    };
    m_player.playList({"once", "slow"});
    advance(20);
    EXPECT_THAT(m_events, ElementsAre("1 start once", "10 complete once", "11 start once", "20 loop once"));

    m_events.clear();
    m_reaction = [this](MovementEvent) { m_player.stop(); };
    m_player.playList({"once", "slow"});
    advance(30);
    EXPECT_THAT(m_events, ElementsAre("21 start once"));
    // Stopped from within its start event, the movement does not leave frame 0.
    EXPECT_EQ(m_player.shownFrame(), 0);
}

TEST_F(MovementPlayerTest, PauseHoldsTheFrameAndAnUnknownNameChangesNothing) {
    m_player.play("once");
    advance(5);
    // Names are case-sensitive; the error leaves "once" running at 9 x 5 / 10 = 4.5.
    m_player.play("Once");
    EXPECT_EQ(takeErrors().size(), 1u);
    m_player.pause();
    advance(20);
    EXPECT_NEAR(m_player.shownFrame(), 4.5, 1e-4);
    EXPECT_THAT(m_events, ElementsAre("1 start once"));
}
