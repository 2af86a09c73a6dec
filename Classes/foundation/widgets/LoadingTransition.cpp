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
    // The curtain's own pictures, and whatever else the loader has yet to decode, such as the launch's on a busy
    // machine, are decoded on several threads, so that the cloth waits for them as little as it can.
    textures().hurryLoads();
    // While the cloth comes down, the pictures that the new screen loaded when it was last built are decoded, so that
    // its build behind the shut cloth finds them ready.
    textures().prepareFor(incoming()->kind());
    m_framesAtEnter = heap::framesDrawn();
    // Once the cloth is down nothing moves until the new scene is built: they become textures, which go to the renderer
    // as any others do, a frame's worth at a time.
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

// Nothing of the old scene is seen again, so it goes, and the new one is built; it finds most of its pictures made
// already, and what it asks for besides goes to the loader, as any picture does. The cloth then rises, so slowly at
// first that it moves less than a pixel in its first frames, and covers the whole screen for some twenty: the textures
// that only the old scene used go a tick later, and the new scene's pictures go on to the renderer a frame's worth at a
// time as they are decoded. No frame waits for a picture that it does not show, so that a busy machine's frames go on
// while it decodes, and no frame does more of that work than any other frame does. The rise is no time to decode on
// several threads: on a busy machine those threads take their share from the frames, each of which then runs late and
// holds the cloth back. Once no picture is on its way, what the old textures and the decoded copies held goes back to
// the system a few frames later, on a thread of its own.
void LoadingTransition::ClearStage() {
    dropOutgoing();
    incoming()->build();
    textures().dropPrepared();
    if (heap::framesDrawn() == m_framesAtEnter) return finished(1);
    finished(1);
    timers().once("release", 0, [](float) {
        textures().releaseUnused();
        heap::giveBackSoon();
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
