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

// One above the stand's order, so that the seated dragon is drawn in front of it.
constexpr int kLandingDragonZOrder = 2;
constexpr int kFallingDragonZOrder = 20;

constexpr int kBubblesForBanner = 10;

// Popping shots in a row.
constexpr int kYellowDragonBurst = 5;
constexpr int kLavaDragonBurst = 6;
constexpr int kLastBannerBurst = 7;

// Plays a movement once, at a pace that leaves time to read it.
void Announce(Armature* banner, std::string_view movement) {
    // Wider balls get 1.3 / 1.84, about 0.71 of the movement's speed, and the others 1.3 / 2.08 =
    // 0.625, so the banner stays longer where things are smaller.
    constexpr float kLargeBall = 76;
    banner->setVisible(true);
    MovementPlayer& animation = banner->animation();
    animation.play(movement, Looping::Once);
    animation.setSpeedScale(animation.speedScale() * 1.3f / (Balls(1) > kLargeBall ? 1.84f : 2.08f));
}

}  // namespace

// Figures are made once, hidden, and shown when their moment comes. Among figures of the same
// order, the later one is drawn in front.
Armature* LevelLayer::AddFigure(std::string_view key, Point position, int zOrder) {
    Armature* figure = AddTo(this, Armature::create(key), zOrder);
    figure->setPosition(position);
    figure->setVisible(false);
    return figure;
}

void LevelLayer::AddBanners() {
    const auto [width, height] = windowSize();
    const Point centre = windowSize().centre();
    m_winArmature = AddFigure("BearHappy", centre);
    m_magicTime = AddFigure("magictime2", {width / 1.75f, centre.y});
    m_cottonCandy = AddFigure("CottonCandy", {centre.x, height / 2.5f});
    m_dragonFlying = AddFigure("DragonFlying", {});
    m_combo = AddFigure("Combo", centre);
    m_dragonLanding = AddFigure("DragonLanding", {}, kLandingDragonZOrder);
    m_sniperSoap = AddFigure("SniperSoapLoad", centre);

    m_winArmature->setScale(ScaleForWidth(m_winArmature, width * kFigureShareOfWidth));
    m_winArmature->setAnchor({0.45f, 0.5f});
    m_magicTime->setScale(ScaleForWidth(m_magicTime, Balls(10)));
    m_cottonCandy->setScale(m_magicTime->scale() * 0.8f);
    m_combo->setScale(m_magicTime->scale());
    m_dragonFlying->setScale(ScaleForWidth(m_dragonFlying, Balls(7)));
    // The sizes build on one another: the landing dragon and the soap are scaled from the flying
    // dragon, and the fitting on the stand must come after the landing dragon has its first size,
    // since it only multiplies the scale it finds.
    m_dragonLanding->setScale(m_dragonFlying->scale() * 1.2f);
    FitDragonOnStand();
    // Kept because SniperAnimation may shrink the soap to nothing, and
    // hideArmatureCallbackListener needs the scale to restore.
    m_sniperSoap->setScale(m_sniperSoapScale = m_dragonFlying->scale() * 1.3f);

    for (Armature* banner : {m_winArmature, m_magicTime, m_cottonCandy, m_combo, m_sniperSoap}) {
        banner->setMovementListener([this](Armature* armature, MovementEvent event, const std::string&) {
            hideArmatureCallbackListener(armature, event);
        });
    }
    for (Armature* dragon : {m_dragonFlying, m_dragonLanding}) {
        dragon->setMovementListener([this](Armature*, MovementEvent event, const std::string& movement) {
            dragonWingsCallbackListener(event, movement);
        });
    }
}

// Hides a banner once its movement has ended. DrawCombo and DrawBurstSequence read that visibility
// to tell whether a banner is still up, so a figure left showing would block the other one.
void LevelLayer::hideArmatureCallbackListener(Armature* armature, MovementEvent event) {
    if (event != MovementEvent::Complete) return;
    armature->setVisible(false);
    if (armature == m_sniperSoap) armature->setScale(m_sniperSoapScale);
    if (armature == m_winArmature) m_winArmatureFinished = true;
}

void LevelLayer::dragonWingsCallbackListener(MovementEvent event, const std::string& movement) {
    // Every event except the final completion sounds the wings, so a looping movement is heard
    // again and again; shooting stays silent.
    if (event != MovementEvent::Complete && movement != kDragonShooting) PlaySound(Assets().GetDragonWingsSound());
}

// The point is in the board's coordinates if toWorld is set, and is converted so that the effect
// appears where the scrolled board now shows it. Otherwise it is taken as it is.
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
    // In radius mode the particles move between two distances from the centre, which makes a ring.
    // It ends 0.9 ball widths out, 36 for a ball of 40, with particles of 0.3 widths, or 12.
    ring.mode = EmitterMode::Radius;
    ring.endRadius.value = Balls(0.9);
    ring.life.value *= 0.5f;
    ring.startSize = {0, Balls(0.01)};
    ring.endSize.value = Balls(0.3);
    // The same colour at both ends, fully opaque, so the ring keeps its colour for as long as it
    // lasts.
    ring.startColor.value = ring.endColor.value = ParticleColor::opaque(color);
    return emitter;
}

void LevelLayer::DrawGoodJob(int bonus) {
    const SharedFiles& files = Assets();
    // Tested from the top down, so the first match is the highest grade reached: 17 gets the
    // second sound, and anything under 10 the last.
    PlaySound(bonus >= 20   ? files.GetAmazingSound()
              : bonus >= 15 ? files.GetSuperSound()
              : bonus >= 10 ? files.GetGreatSound()
                            : files.GetGoodJobSound());
}

void LevelLayer::DrawCombo(int bubblesCutLoose) {
    // The two banners keep out of each other's way: this one waits for the combo to be gone, and
    // DrawBurstSequence returns early while this one shows.
    if (bubblesCutLoose >= kBubblesForBanner && !m_combo->isVisible()) {
        m_cottonCandy->setVisible(true);
        m_cottonCandy->animation().play("Animation1");
        PlaySound(Assets().GetAnnounceBubbleDropSound());
    }
    const MovementPlayer& bear = m_bear->animation();
    // He laughs only when he is idle or still, so that turning the cannon or waving is not cut
    // off.
    if (!bear.isPlaying() || bear.currentMovement() == "Living") PlayOnBear("Laughing");
}

void LevelLayer::DrawMagicTime() {
    Announce(m_magicTime, "Animation1");
    PlaySound(Assets().GetAnnounceMagicTimeSound());
}

void LevelLayer::WinArmature(int kind) {
    // Cleared before the banner starts, and set again by hideArmatureCallbackListener at its end,
    // so it tells whether the latest banner has finished.
    m_winArmatureFinished = false;
    Announce(m_winArmature, kind == 1 ? "Youunwrapedallthebubbles" : "FreedDollsPanel");
}

void LevelLayer::DrawBurstSequence(int count) {
    if (m_cottonCandy->isVisible()) return;
    const auto bringsDragon = [](int burst) { return burst == kYellowDragonBurst || burst == kLavaDragonBurst; };

    // Only a run that ends right after 5 or 6 brings the dragon down. After 5, 6, 0 it falls, but
    // after 5, 6, 7, 0 it does not, because the last count was 7.
    if (count == 0 && bringsDragon(m_lastBurst)) DropDragon();
    // A dragon still crossing is not restarted, so a sixth shot that comes too soon brings no
    // second dragon.
    if (bringsDragon(count) && m_dragonFlying->actionCount() == 0) {
        const bool lava = count == kLavaDragonBurst;
        FlyDragonOver(lava ? "dragon_lava" : "dragon_yellow", lava);
    }
    if (count >= kYellowDragonBurst) {
        m_combo->setVisible(true);
        // Counts above 7 reuse the last banner: 9 plays combo_x7_anim.
        m_combo->animation().play(fmt::format("combo_x{}_anim", std::min(count, kLastBannerBurst)));
    }
    m_lastBurst = count;
}

// The dragon is drawn facing left.
void LevelLayer::FlyDragonOver(std::string_view movement, bool rightward) {
    const auto [width, height] = windowSize();
    const float heading = rightward ? 1 : -1;
    Armature* dragon = m_dragonFlying;
    dragon->setPosition({rightward ? -WidthOf(dragon) : width + WidthOf(dragon), height / 2});
    dragon->animation().play(movement);
    const float scale = ScaleForWidth(dragon, Balls(6));
    // A negative horizontal scale mirrors the figure for the flight to the right. DropDragon reads
    // this sign later to tell on which side the dragon left.
    dragon->setScale(-heading * scale, scale);

    // Far enough to be wholly out of sight. In a window 800 wide, a dragon 200 wide flying right
    // goes from -200 by 800 + 300 = 1100 to 900, where its left edge is at 800.
    const Point flight{heading * (width + 1.5f * WidthOf(dragon)), 0};
    dragon->run(sequence(show(), moveBy(1.5f, flight), hide(), call([dragon] { dragon->animation().stop(); })));
}

// The run is broken: the dragon tumbles back in from the side at which it flew out.
void LevelLayer::DropDragon() {
    constexpr float kFallSeconds = 0.7f;
    Armature* flying = m_dragonFlying;
    flying->animation().stop();
    flying->setVisible(false);

    const bool atRight = flying->scaleX() < 0;
    const float side = atRight ? 1 : -1;
    // A still picture does the falling and removes itself at the end, while the flying figure is
    // only hidden and kept for the next run.
    Sprite* dragon = AddTo(this, Sprite::create("FallingDragon.png"), kFallingDragonZOrder);
    // The flying figure's vertical scale serves both ways, as its horizontal one may be negative;
    // the side alone decides the mirroring.
    dragon->setScale(side * flying->scaleY(), flying->scaleY());
    const auto [width, height] = dragon->boundingBox().size();
    // Just outside the edge: a picture 200 wide starts at 900 in a window of 800, or at -100 on
    // the left.
    dragon->setPosition({atRight ? windowSize().width + width / 2 : -width / 2, flying->y()});

    // The fall starts very slowly and then plunges, while the sideways drift is even, so the
    // dragon is carried into view before it drops. The turn starts 0.1 seconds late, so the whole
    // lasts 0.8 seconds before the picture is removed.
    dragon->run(sequence(together(sequence(delay(0.1f), rotateBy(kFallSeconds, side * -90)),
                                  ease(moveTo(kFallSeconds, {flying->x(), -height / 2}), Ease::ExpoIn),
                                  moveBy(kFallSeconds, {side * -1.5f * width, 0})),
                         removeSelf()));
    PlaySound(Assets().GetDragonFallingSound());
}
