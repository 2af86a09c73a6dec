/*
 * Checks that particle presets come out with the expected numbers and textures, and what happens
 * when a texture cannot be had. The generated presets are sized by the ball width held in the
 * shared `SharedMembers` instance, so a test that compares sizes sets it before creating them.
 * Other tests point the file root at an empty folder, or hand `ApplyPreset` a record of their own,
 * to force the fallback to an embedded image. Reported errors are collected through `takeErrors`,
 * which hands over those gathered since the last call.
 */
#include "Classes/effects/ParticlePresets.h"

#include <gmock/gmock.h>

#include "Classes/effects/PresetRecord.h"
#include "Classes/foundation/shared/SharedMembers.h"
#include "engine/core/Files.h"
#include "engine/render/TextureCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::Not;

namespace {

class ParticlePresets : public EngineTest {
protected:
    // Points the file root at a folder with nothing in it, so later reads of assets fail. Whatever
    // a test needs from the real files must be read before this.
    void loseTheAssets() { files::setRoot(m_emptyFolder.path()); }

private:
    TempFolder m_emptyFolder;
};

TEST_F(ParticlePresets, RatesAndSizesAtTwiceTheAuthoredBallWidth) {
    // The width has to be set before the table below, because building the table is what creates
    // the systems.
    SharedMembers::getInstance()->SetBallWidth(76);
    struct Case {
        Ref<ParticleSystem> system;
        float rate;
        float startSize;
        float endSize;
    };
    const Case cases[] = {
        {burn_anim::createGenerated(), 13.34f, 70.11f, 7.9f},
        {cannon_blow::createGenerated(), 7142.86f, 15.68f, 0},
        {cannon_change::createGenerated(), 129.43f, 101.32f, 450.32f},
        {circ_stars::createGenerated(), 1, 49.26f, 49},
        {coin_part::createGenerated(), 1460, 74.53f, 0},
        {fireworks::createGenerated(), 1840, 37.27f, 0},
        {hearts_change_needfix::createGenerated(), 5.55f, 10, 5},
        {moving_magic::createGenerated(), 10, 98.52f, 0},
        {new_star_spark::createGenerated(), 1460, 74.53f, 0},
        {reg_cannon::createGenerated(), 33.29f, 40, 6},
        {water_splash::createGenerated(), 26.67f, 78, 0},
    };
    for (const Case& c : cases) {
        // The pointer difference is the index of the case, which names the failing row.
        SCOPED_TRACE(&c - cases);
        EXPECT_NEAR(c.system->settings().emissionRate, c.rate, 0.01f);
        EXPECT_NEAR(c.system->settings().startSize.value, c.startSize, 0.01f);
        EXPECT_NEAR(c.system->settings().endSize.value, c.endSize, 0.01f);
        show(c.system);
        // The lowest rate in the table is 1 particle a second, so a first particle may take a full
        // second; 1.1 s leaves a little room.
        EXPECT_TRUE(waitUntil([&] { return !c.system->particles().empty(); }, 1.1f));
    }
    EXPECT_FLOAT_EQ(cases[0].system->settings().startSize.variance, 10.53f);
    EXPECT_EQ(cases[1].system->position(), Point(160, 240));
}

TEST_F(ParticlePresets, TheParticleFilesLoadAndEmit) {
    for (const char* file :
         {"bubble_blast_particle.plist", "CottonCannon_particle.plist", "CottonCannon_particle_flash.plist",
          "CottonCannon_particle_spark.plist", "vezazeZoap.plist"}) {
        const auto system = ParticleSystem::create(file);
        show(system);
        wait(0.2f);
        EXPECT_THAT(system->particles(), Not(IsEmpty())) << file;
    }
}

TEST_F(ParticlePresets, AMissingFileFallsBackToTheEmbeddedCopyOrIsReported) {
    // Measured while the files can still be read, to have the true size to hold the embedded copy
    // against.
    const Image hearts = Image::measure(files::read("hearts_change_needfix.png").value()).value();
    loseTheAssets();
    EXPECT_EQ(hearts_change_needfix::createGenerated()->texture()->size(), Size(hearts.width, hearts.height));
    const auto cannon = reg_cannon::createGenerated();
    EXPECT_EQ(cannon->texture(), textures().find("particles_reg_cannon.png"));
    // Falling back counts as success: neither preset may leave an error behind.
    EXPECT_THAT(takeErrors(), IsEmpty());

    // This preset ends up with no texture, but the system is still created and a single error
    // names it.
    EXPECT_EQ(burn_anim::createGenerated()->texture(), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("burn_anim: error loading the texture")));
}

TEST_F(ParticlePresets, ABrokenEmbeddedImageMattersOnlyWhenItIsNeeded) {
    // The embedded text is unusable on purpose. The first call succeeds because the texture file
    // is found and the text is not needed.
    PresetRecord record{.name = "test", .textureFile = "star_particle.png", .embeddedImage = "?"};
    record.settings.life = {1};
    EXPECT_TRUE(ApplyPreset(*make<ParticleSystem>(), record));

    record.textureFile = "missing.png";
    // The cases fail at successive stages: Base64, then ungzipping, then reading the image. The
    // cut at 100 characters keeps 25 whole Base64 groups, so that text still decodes and breaks at
    // the second stage.
    const std::pair<std::string_view, const char*> cases[] = {
        {"not Base64!", "test: error decoding textureImageData"},
        {"aGVsbG8=", "test: error ungzipping textureImageData"},
        {kRegCannonImage.substr(0, 100), "test: error ungzipping textureImageData"},
        {"H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==", "test: error init image with Data"},
    };
    for (const auto& [embedded, report] : cases) {
        record.embeddedImage = embedded;
        EXPECT_FALSE(ApplyPreset(*make<ParticleSystem>(), record));
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr(report)));
    }
}

}  // namespace
