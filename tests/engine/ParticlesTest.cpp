/*
 * Runs particle systems with hand-made settings and checks how many particles they emit, where
 * these go, when the system stops or removes itself, and how settings are read from a file. Most
 * tests put their systems under one stage node in the running scene, then advance time by ticks of
 * a sixtieth of a second and look at the particles. The expected numbers follow from rate, life
 * and speed, with margins where a tick more or less, or chance, plays a part.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::AllOf, testing::Each, testing::ElementsAre, testing::FieldsAre, testing::HasSubstr, testing::IsEmpty;
using testing::Ge, testing::Gt, testing::Le, testing::Lt;

namespace {

class Particles : public EngineTest {
protected:
    // An emitter of plain white squares, in a running scene that has not ticked it yet.
    engine::Ref<ParticleSystem> start(const ParticleSettings& settings) {
        Image white = Image::blank(2, 2);
        // White leaves a particle's own colour as it is, so a red particle shows as full red on
        // the screen.
        std::ranges::fill(white.pixels, 255);
        auto system = make<ParticleSystem>();
        // The settings go in before the system joins the stage, so the first tick already emits by
        // them.
        system->settings() = settings;
        system->setTexture(make<Texture>("white", white));
        m_stage->addChild(system);
        return system;
    }

    // The stage must be in the running scene before a test adds systems to it, or they would not
    // be ticked.
    void SetUp() override { show(m_stage); }

    // Gives exactly one red particle, born in the first tick: a tick's worth at this rate is 100 /
    // 60, more than one, and the capacity cuts it to one. It lives for two seconds, or 120 ticks.
    static ParticleSettings oneParticle() {
        return {.totalParticles = 1,
                .emissionRate = 100,
                .duration = 0,
                .life = {2},
                .startSize = {20},
                .endSize = {20},
                .startColor = {{1, 0, 0, 1}},
                .endColor = {{1, 0, 0, 1}}};
    }

    engine::Ref<Node> m_stage = Node::create();
};

TEST_F(Particles, EmissionFollowsRateCapacityAndDuration) {
    // Particles live for five seconds here, so none dies within the one measured and the count is
    // what was emitted. The cases give 20.5 cut to 20, 60 held at the capacity of 5, 41 * 0.49 =
    // 20.09 cut to 20, 630 / 60 = 10.5 cut to 10, and 1 / 60 cut to nothing.
    struct Case {
        int capacity;
        float rate;
        float duration;
        size_t afterOneSecond;
    };
    // A duration of zero gives one tick's worth, which at a low rate is nothing.
    for (const Case c :
         {Case{100, 20.5f, -1, 20}, {5, 60, -1, 5}, {100, 41, 0.49f, 20}, {100, 630, 0, 10}, {3, 1, 0, 0}}) {
        const auto system =
            start({.totalParticles = c.capacity, .emissionRate = c.rate, .duration = c.duration, .life = {5}});
        tick(60);
        EXPECT_EQ(system->particles().size(), c.afterOneSecond) << "at the rate " << c.rate;
        EXPECT_EQ(system->isEmitting(), c.duration < 0);
    }
}

TEST_F(Particles, BothModesMoveAsSet) {
    ParticleSettings thrown = oneParticle();
    thrown.angle = {90};
    thrown.speed = {100};
    thrown.gravity = {40, 0};
    ParticleSettings circling = oneParticle();
    circling.mode = EmitterMode::Radius;
    circling.startRadius = {100};
    circling.degreesPerSecond = {180};
    circling.endSize = {0};
    const auto first = start(thrown);
    const auto second = start(circling);
    // One tick for the birth and sixty for a second of flight. Thrown: 100 up by speed, and 40 / 2
    // = 20 to the right by gravity. Circling: halfway through its life the radius has shrunk from
    // 100 to 50, the half turn puts it at (-50, 0), and the size has gone from 20 to 10.
    tick(61);
    EXPECT_LT(first->particles().at(0).offset.distanceTo({20, 100}), 0.5f);
    EXPECT_LT(second->particles().at(0).offset.distanceTo({-50, 0}), 0.5f);
    EXPECT_NEAR(second->particles().at(0).size(), 10, 0.1f);
}

TEST_F(Particles, WildVariancesAreClampedAndLeaveTheGamesGeneratorAlone) {
    // Notes which number the seed gives first, then seeds again. Had the particles drawn from the
    // same generator, the last check would get a later number.
    random::pinSeed(5);
    const long expected = random::next();
    random::pinSeed(5);
    // The rate fills all 200 places in one tick. Lives spread from -0.95 to 1.05 seconds, so a
    // little over half are positive and about 100 particles survive the tick. Sizes and colours
    // also spread beyond their limits, and must come out clamped.
    const auto system = start({.totalParticles = 200,
                               .emissionRate = 1e9f,
                               .duration = 0,
                               .life = {0.05f, 1},
                               .startSize = {1, -30},
                               .startColor = {{1, 0, 0, 1}, {1, 1, 1, 1}}});
    tick();
    EXPECT_THAT(system->particles().size(), AllOf(Gt(70u), Lt(140u)));
    for (const Particle& particle : system->particles()) {
        EXPECT_GE(particle.size(), 0);
        const ParticleColor color = particle.color();
        EXPECT_THAT((std::array{color.r, color.g, color.b, color.a}), Each(AllOf(Ge(0), Le(1))));
    }
    EXPECT_EQ(random::next(), expected);
}

TEST_F(Particles, AutoRemoveWaitsForTheLastParticle) {
    ParticleSettings endless = oneParticle();
    endless.duration = ParticleSettings::kEndless;
    const auto system = start(endless);
    system->setAutoRemove(true);
    // With room for one particle and a life of two seconds, the third is born at about four
    // seconds and dies at about six. After the stop at 4.5 it is thus still there at 5.5, which
    // keeps the system in the tree, and gone at 6.5.
    wait(4.5f);
    system->stop();
    wait(1);
    EXPECT_NE(system->parent(), nullptr);
    wait(1);
    EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(Particles, AnIdleSystemIsNotTickedUntilItIsRestarted) {
    struct Counting : ParticleSystem {
        void update(float seconds) override {
            ++ticks;
            ParticleSystem::update(seconds);
        }
        int ticks = 0;
    };
    const auto system = make<Counting>();
    system->settings() = oneParticle();
    // Stopped before it joins the stage, so it has nothing to emit and nothing to move.
    system->stop();
    m_stage->addChild(system);
    tick(10);
    EXPECT_EQ(system->ticks, 0);

    system->restart();
    tick(10);
    // Leaving the tree ends a node's timers; the particle must go on all the same.
    system->removeFromParent();
    m_stage->addChild(system);
    EXPECT_EQ(system->particles().size(), 1u);
    // Ten seconds are 600 ticks, yet the count stays near 121: the 120 of the particle's life and
    // about one more. The ticking has to end with the last particle.
    wait(10);
    EXPECT_THAT(system->particles(), IsEmpty());
    EXPECT_NEAR(system->ticks, 121, 2);
}

TEST_F(Particles, ThrownOnesStayBehindAMovedEmitterAndCirclingOnesFollow) {
    ParticleSettings circling = oneParticle();
    circling.mode = EmitterMode::Radius;
    const auto thrown = start(oneParticle());
    const auto following = start(circling);
    thrown->setPosition({100, 100});
    thrown->setScale(3);
    following->setPosition({100, 300});
    // The particles are born here, before the emitters move.
    tick();
    thrown->setX(300);
    following->setX(300);
    // Moving the stage carries both along. The thrown particle goes from 100 to 200 and, 20 wide
    // at a scale of 3, covers 170 to 230, so 225 is red. The circling one is with its emitter at
    // 300 + 100 = 400.
    m_stage->setX(100);

    const Image picture = screenshot();
    // Rows of the picture count from the top and scene heights from the bottom, so y is turned
    // over. Index 0 is the red channel.
    const auto redAt = [&](int x, int y) { return picture.at(x, picture.height - y)[0]; };
    EXPECT_EQ(redAt(225, 100), 255);
    EXPECT_EQ(redAt(400, 100), 0);
    EXPECT_EQ(redAt(200, 300), 0);
    EXPECT_EQ(redAt(400, 300), 255);
}

TEST_F(Particles, AFileIsReadOnceAndABadOneIsReportedOnceAndEnds) {
    const TempFolder folder;
    // The texture is looked up under the old root, so this must come before the root is changed.
    std::filesystem::copy(files::find("star_particle.png").value(), folder.path());
    files::setRoot(folder.path());
    std::ofstream(folder.path() / "good") << "texture star_particle.png # why\n\nmode radius\nlife 2 +- 0.5\n"
                                             "gravity 1 -2\nendColor 1 0.5 0 1 +- 0 0 0 0.25\nadditive true\n";
    // Changes only this system's settings. The next one is created with the file gone and must
    // still read a life of 2, so the remembered settings are not shared.
    ParticleSystem::create("good")->settings().life.value = 9;
    std::filesystem::remove(folder.path() / "good");
    const auto good = ParticleSystem::create("good");
    EXPECT_EQ(good->texture()->name(), "star_particle.png");
    EXPECT_EQ(good->settings().mode, EmitterMode::Radius);
    EXPECT_THAT(good->settings().life, FieldsAre(2, 0.5f));
    EXPECT_EQ(good->settings().gravity, Point(1, -2));
    EXPECT_THAT(good->settings().endColor, FieldsAre(ParticleColor{1, 0.5f, 0, 1}, ParticleColor{0, 0, 0, 0.25f}));
    EXPECT_TRUE(good->settings().additive);

    // Each line breaks one rule and also names its file: unknown key, no value, a second value
    // without a sign, a sign without a value, unknown mode, too many values, and a number that is
    // too large. Each file is asked for twice, but one error is expected.
    for (const std::string line :
         {"lfie 2", "life", "life 2 3", "life 2 +-", "mode spiral", "duration 1 2", "totalParticles 999999999"}) {
        std::ofstream(folder.path() / line) << "texture star_particle.png\n" << line;
        ParticleSystem::create(line);
        const auto bad = ParticleSystem::create(line);
        EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr(line), HasSubstr("line 2"))));
        bad->setAutoRemove(true);
        m_stage->addChild(bad);
        tick();
        EXPECT_EQ(bad->parent(), nullptr);
    }
}

}  // namespace
