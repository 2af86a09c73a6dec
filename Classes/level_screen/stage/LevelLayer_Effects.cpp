// Particles, banners, and the dragon that flies over a run of popping shots.
#include <fmt/core.h>

#include "Classes/board/VezazezNode.h"
#include "Classes/level_screen/LevelLayer.h"
#include "Classes/level_screen/LevelScreenCommon.h"
#include "engine/armature/Armature.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using namespace level_screen;

namespace {

constexpr int kLandingDragonZOrder = 2;
constexpr int kFallingDragonZOrder = 20;

constexpr int kBubblesForBanner = 10;

// Popping shots in a row.
constexpr int kYellowDragonBurst = 5;
constexpr int kLavaDragonBurst = 6;
constexpr int kLastBannerBurst = 7;

// Plays a movement once, at a pace that leaves time to read it.
void Announce(Armature* banner, std::string_view movement) {
    constexpr float kLargeBall = 76;
    banner->setVisible(true);
    MovementPlayer& animation = banner->animation();
    animation.play(movement, Looping::Once);
    animation.setSpeedScale(animation.speedScale() * 1.3f / (Balls(1) > kLargeBall ? 1.84f : 2.08f));
}

}  // namespace

Armature* LevelLayer::AddFigure(std::string_view key, Point position, int zOrder) {
    Armature* figure = AddTo(this, Armature::create(key), zOrder);
    figure->setPosition(position);
    figure->setVisible(false);
    return figure;
}

void LevelLayer::AddBanners() {
    const auto [width, height] = windowSize();
    const Point centre = windowSize().centre();
    Armature* win = m_banners.win = AddFigure("BearHappy", centre);
    Armature* magicTime = m_banners.magicTime = AddFigure("magictime2", {width / 1.75f, centre.y});
    Armature* cottonCandy = m_banners.cottonCandy = AddFigure("CottonCandy", {centre.x, height / 2.5f});
    Armature* flying = m_banners.dragonFlying = AddFigure("DragonFlying", {});
    Armature* combo = m_banners.combo = AddFigure("Combo", centre);
    Armature* landing = m_boostCannons.dragon = AddFigure("DragonLanding", {}, kLandingDragonZOrder);
    Armature* soap = m_boostCannons.soap = AddFigure("SniperSoapLoad", centre);

    win->setScale(ScaleForWidth(win, width * kFigureShareOfWidth));
    win->setAnchor({0.45f, 0.5f});
    magicTime->setScale(ScaleForWidth(magicTime, Balls(10)));
    cottonCandy->setScale(magicTime->scale() * 0.8f);
    combo->setScale(magicTime->scale());
    flying->setScale(ScaleForWidth(flying, Balls(7)));
    landing->setScale(flying->scale() * 1.2f);
    soap->setScale(m_boostCannons.soapScale = flying->scale() * 1.3f);

    for (Armature* banner : {win, magicTime, cottonCandy, combo, soap}) {
        banner->setMovementListener([this](Armature* armature, MovementEvent event, const std::string&) {
            hideArmatureCallbackListener(armature, event);
        });
    }
    for (Armature* dragon : {flying, landing}) {
        dragon->setMovementListener([this](Armature*, MovementEvent event, const std::string& movement) {
            dragonWingsCallbackListener(event, movement);
        });
    }
}

void LevelLayer::hideArmatureCallbackListener(Armature* armature, MovementEvent event) {
    if (event != MovementEvent::Complete) return;
    armature->setVisible(false);
    if (armature == m_boostCannons.soap) armature->setScale(m_boostCannons.soapScale);
    if (armature == m_banners.win) m_banners.winFinished = true;
}

void LevelLayer::dragonWingsCallbackListener(MovementEvent event, const std::string& movement) {
    if (event != MovementEvent::Complete && movement != "dragonShoot") PlaySound(Assets().GetDragonWingsSound());
}

ParticleSystem* LevelLayer::RunParticles(const std::string& plist, Point at, bool toWorld, int z) {
    ParticleSystem* emitter = m_particlePool.Emit(plist);
    emitter->setPosition(toWorld ? m_boardNode->localToWindow(at) : at);
    // The layers start out behind the scenery. Only a change of z-order brings one to the front of its new one.
    if (Node* layer = emitter->parent()) {
        layer->setZOrder(z + 1);
        layer->setZOrder(z);
    }
    return emitter;
}

ParticleSystem* LevelLayer::RunExplosionParticles(const std::string& plist, Point at, int, Rgb color) {
    ParticleSystem* emitter = m_particlePool.Emit(plist);
    emitter->setPosition(m_boardNode->localToWindow(at));

    ParticleSettings& ring = emitter->settings();
    ring.mode = EmitterMode::Radius;
    ring.endRadius.value = Balls(0.9);
    ring.life.value *= 0.5f;
    ring.startSize = {0, Balls(0.01)};
    ring.endSize.value = Balls(0.3);
    ring.startColor.value = ring.endColor.value = ParticleColor::opaque(color);
    return emitter;
}

void LevelLayer::DrawGoodJob(int bonus) {
    const SharedFiles& files = Assets();
    PlaySound(bonus >= 20   ? files.GetAmazingSound()
              : bonus >= 15 ? files.GetSuperSound()
              : bonus >= 10 ? files.GetGreatSound()
                            : files.GetGoodJobSound());
}

void LevelLayer::DrawCombo(int bubblesCutLoose) {
    if (bubblesCutLoose >= kBubblesForBanner && !m_banners.combo->isVisible()) {
        m_banners.cottonCandy->setVisible(true);
        m_banners.cottonCandy->animation().play("Animation1");
        PlaySound(Assets().GetAnnounceBubbleDropSound());
    }
    const MovementPlayer& bear = m_gunner.bear->animation();
    if (!bear.isPlaying() || bear.currentMovement() == "Living") PlayOnBear("Laughing");
}

void LevelLayer::DrawMagicTime() {
    Announce(m_banners.magicTime, "Animation1");
    PlaySound(Assets().GetAnnounceMagicTimeSound());
}

void LevelLayer::WinArmature(int kind) {
    m_banners.winFinished = false;
    Announce(m_banners.win, kind == 1 ? "Youunwrapedallthebubbles" : "FreedDollsPanel");
}

void LevelLayer::DrawBurstSequence(int count) {
    if (m_banners.cottonCandy->isVisible()) return;
    const auto bringsDragon = [](int burst) { return burst == kYellowDragonBurst || burst == kLavaDragonBurst; };

    if (count == 0 && bringsDragon(m_banners.lastBurst)) DropDragon();
    if (bringsDragon(count) && m_banners.dragonFlying->actionCount() == 0) {
        const bool lava = count == kLavaDragonBurst;
        FlyDragonOver(lava ? "dragon_lava" : "dragon_yellow", lava);
    }
    if (count >= kYellowDragonBurst) {
        m_banners.combo->setVisible(true);
        m_banners.combo->animation().play(fmt::format("combo_x{}_anim", std::min(count, kLastBannerBurst)));
    }
    m_banners.lastBurst = count;
}

// The dragon is drawn facing left.
void LevelLayer::FlyDragonOver(std::string_view movement, bool rightward) {
    const auto [width, height] = windowSize();
    const float heading = rightward ? 1 : -1;
    Armature* dragon = m_banners.dragonFlying;
    dragon->setPosition({rightward ? -WidthOf(dragon) : width + WidthOf(dragon), height / 2});
    dragon->animation().play(movement);
    const float scale = ScaleForWidth(dragon, Balls(6));
    dragon->setScale(-heading * scale, scale);

    const Point flight{heading * (width + 1.5f * WidthOf(dragon)), 0};
    dragon->run(sequence(show(), moveBy(1.5f, flight), hide(), call([dragon] { dragon->animation().stop(); })));
}

// The run is broken: the dragon tumbles back in from the side at which it flew out.
void LevelLayer::DropDragon() {
    constexpr float kFallSeconds = 0.7f;
    Armature* flying = m_banners.dragonFlying;
    flying->animation().stop();
    flying->setVisible(false);

    const bool atRight = flying->scaleX() < 0;
    const float side = atRight ? 1 : -1;
    Sprite* dragon = AddTo(this, Sprite::create("FallingDragon.png"), kFallingDragonZOrder);
    dragon->setScale(side * flying->scaleY(), flying->scaleY());
    const auto [width, height] = dragon->boundingBox().size();
    dragon->setPosition({atRight ? windowSize().width + width / 2 : -width / 2, flying->y()});

    dragon->run(sequence(together(sequence(delay(0.1f), rotateBy(kFallSeconds, side * -90)),
                                  ease(moveTo(kFallSeconds, {flying->x(), -height / 2}), Ease::ExpoIn),
                                  moveBy(kFallSeconds, {side * -1.5f * width, 0})),
                         removeSelf()));
    PlaySound(Assets().GetDragonFallingSound());
}
