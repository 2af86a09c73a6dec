#include "Classes/foundation/widgets/LoadingTransition.h"

#include <algorithm>
#include <cmath>

#include "Classes/foundation/bridges/AdmobHelper.h"
#include "Classes/foundation/shared/CurrentLevel.h"
#include "engine/actions/Actions.h"
#include "engine/core/Heap.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr float kClosingSeconds = 1.2f;
constexpr float kOpeningSeconds = 1.2f;
constexpr float kClothSeconds = 0.9f;
constexpr float kTrimSeconds = 0.8f;
constexpr float kEaseRate = 0.3f;
constexpr float kDarkenSeconds = 0.7f;
constexpr float kBrightenDelay = 0.3f;
constexpr float kBrightenSeconds = 0.5f;
// The driver lets go of a dropped texture at its next frame; a game that draws none for so long is not waited for.
constexpr int kMostTicksToGiveBack = 30;

// Heights of the stage, in heights of the screen.
constexpr float kRaised = 2;
constexpr float kCurtainOverhang = 1.16f;
constexpr Point kAnchorTop{0.5f, 1};
// The fringe at the foot of the cloth lets the stage show through; above it the cloth is opaque. In heights of the
// cloth, with a margin for the smoothing of its edge.
constexpr float kClothFringe = 0.04f;

constexpr int kClothZ = 10;
constexpr int kRopeZ = 11;
constexpr int kValanceZ = 12;
constexpr int kSignZ = 13;

constexpr int kLastLevelWithoutAds = 2;

}  // namespace

Ref<LoadingTransition> LoadingTransition::create(float duration, Scene* incoming, bool showAd) {
    return incoming ? make<LoadingTransition>(duration, incoming, showAd) : nullptr;
}

LoadingTransition::LoadingTransition(float duration, Scene* incoming, bool showAd)
    : Transition(duration, incoming), m_showAd(showAd) {}

void LoadingTransition::SetCallback(std::function<void()> onFinished) {
    if (onFinished) m_onFinished = std::move(onFinished);
}

void LoadingTransition::onEnter() {
    Transition::onEnter();
    textures().setDefaultFormat(PixelFormat::RGBA8888);

    const auto backdrop = ColorLayer::create(withAlpha(kBlack, 0));
    backdrop->run(fadeIn(kDarkenSeconds));
    // It is drawn with the scenes, in `draw`, and not with the other children.
    backdrop->setVisible(false);
    addChild(backdrop);
    m_backdrop = backdrop;

    LowerCurtain();
    // While the cloth comes down, the pictures that the new screen loaded when it was last built are decoded, so that
    // its build behind the shut cloth finds them ready.
    textures().prepareFor(incoming()->kind());
    m_framesAtEnter = heap::framesDrawn();
    // Once the cloth is down nothing moves until the new scene is built: they are handed to the renderer then.
    timers().once("down", kClothSeconds, [](float) { textures().handOverPrepared(); });
    timers().once("loaded", kClosingSeconds, [this](float seconds) { loaded(seconds); });
}

void LoadingTransition::LowerCurtain() {
    const auto [width, height] = windowSize();

    const auto cloth = Sprite::create("curtain.png");
    cloth->setScale(
        std::max(width / cloth->contentSize().width, height / cloth->contentSize().height * kCurtainOverhang));
    Lower({cloth, kClothSeconds}, kClothZ, {width / 2, height * 1.7f}, height / 2);
    m_cloth = cloth;

    for (const float x : {width / 8, width * 7 / 8}) {
        const auto rope = Sprite::create("curtain_rope.png");
        rope->setScale(std::min(width / 8 / rope->contentSize().width, height * 0.8f / rope->contentSize().height));
        rope->setAnchor(kAnchorTop);
        Lower({rope, kTrimSeconds}, kRopeZ, {x, height * kRaised}, height);
    }

    const auto valance = Sprite::create("curtain_top_2.png");
    valance->setScale(width / valance->contentSize().width);
    valance->setAnchor(kAnchorTop);
    Lower({valance, kTrimSeconds}, kValanceZ, {width / 2, height * kRaised}, height);

    const auto sign = Sprite::create("loading.png");
    sign->setScale(width / 2 / sign->contentSize().width);
    Lower({sign, kClothSeconds}, kSignZ, {width / 2, height * 1.5f}, height * 0.6f);
}

void LoadingTransition::Lower(Piece piece, int zOrder, Point from, float toY) {
    piece.sprite->setPosition(from);
    piece.sprite->run(easeIn(moveTo(piece.seconds, {from.x, toY}), kEaseRate));
    addChild(piece.sprite, zOrder);
    m_pieces.push_back(piece);
}

void LoadingTransition::loaded(float) {
    m_loaded = true;
    if (!m_showAd || current_level::Get() <= kLastLevelWithoutAds) return ClearStage();
    AdmobHelper::getInstance()->showFullScreenAdPopup([transition = Weak(this)] {
        if (const auto self = transition.lock()) self->ClearStage();
    });
}

// Nothing of the old scene is seen again, so it goes, and a tick later so do the textures that only it used; the new
// scene is built and all its pictures handed to the renderer, which finds most of them decoded already, all while the
// cloth is still shut. The cloth then rises, so slowly at first that it moves less than a pixel in its first frames:
// once the driver has let go of the old textures, at its next frame, what they and the decoded copies held goes back
// to the system then, where no one sees the game stop for it.
void LoadingTransition::ClearStage() {
    dropOutgoing();
    incoming()->build();
    textures().dropPrepared();
    if (heap::framesDrawn() == m_framesAtEnter) return finished(1);
    // What the build asked for in the background is answered at the start of the next tick.
    textures().finishLoads();
    timers().once("hand over", 0, [this](float) {
        textures().releaseUnused();
        textures().uploadAll();
        finished(1);
        int ticks = 0;
        timers().eachTick("give back", [this, handedOver = heap::framesDrawn(), ticks](float) mutable {
            if (heap::framesDrawn() == handedOver && ++ticks < kMostTicksToGiveBack) return;
            timers().cancel("give back");
            heap::giveBackNow();
        });
    });
}

Rect LoadingTransition::OpenPart(const Transform& toWindow) const {
    const Rect window({}, windowSize());
    if (!m_cloth || !m_cloth->isVisible() || m_cloth->opacity() < 255) return window;
    const Rect cloth = toWindow.apply(m_cloth->boundingBox());
    const float fringe = cloth.height * kClothFringe;
    if (cloth.x > 0 || cloth.right() < window.width || cloth.top() < window.height) return window;
    // Whole pixels, and one more, so that no pixel that the cloth covers only in part is left out.
    const float foot = std::ceil(cloth.y + fringe) + 1;
    return window.clippedTo({0, 0, window.width, std::max(foot, 0.0f)});
}

// Nothing behind the cloth need be drawn, nor the scenes once the darkness over them is whole.
void LoadingTransition::draw(Canvas& canvas, const Transform& toWindow, Rgba tint) {
    const Rect open = OpenPart(toWindow);
    if (open.height <= 0) return;
    const bool clipped = open.height < windowSize().height;
    if (clipped) canvas.pushClip(open);
    if (m_backdrop->opacity() < 255) Transition::draw(canvas, toWindow, tint);
    m_backdrop->setVisible(true);
    m_backdrop->visit(canvas, toWindow, 255);
    m_backdrop->setVisible(false);
    if (clipped) canvas.popClip();
}

bool LoadingTransition::IsRising() const {
    return m_opening && m_cloth->y() >= windowSize().height / 2 + 1;
}

bool LoadingTransition::ShowsIncoming() const {
    return m_opening && OpenPart({}).height > 0;
}

void LoadingTransition::finished(float) {
    m_opening = true;
    m_backdrop->run(sequence(delay(kBrightenDelay), fadeOut(kBrightenSeconds)));
    for (const auto& [sprite, seconds] : m_pieces) {
        sprite->run(easeOut(moveTo(seconds, {sprite->x(), windowSize().height * kRaised}), kEaseRate));
    }
    run(sequence(delay(kOpeningSeconds), call([this] { finish(); })));
}

void LoadingTransition::finish() {
    Transition::finish();
    if (const auto onFinished = std::exchange(m_onFinished, {})) onFinished();
}
