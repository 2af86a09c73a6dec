/*
 * Plays the ten movements of the intro comic under a progress strip and a Skip button, then hands
 * over to the next scene. PreloadCache must have run before setScene, which builds the page and
 * starts it. The end of the closing zoom, the button and a double tap all lead to comicsEnded,
 * which fades to black once and then calls HandOver. The strip runs on its own timer and ends
 * nothing.
 */
#include "Classes/comics/ComicsLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/comics/ComicArmature.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "engine/actions/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/StretchedPicture.h"

using namespace engine;

namespace {

constexpr int kSheets = 5;
constexpr Size kPage{614, 970};
constexpr float kPageLeft = -2;

// The depths here lie between the armature's 1 and the fade layer's 10 in ComicScreen.cpp, so that
// the fade covers the strip and the button too.
constexpr int kStripZ = 3;
constexpr float kStripSeconds = 31;
constexpr float kWideWindow = 800;
constexpr float kStripHeight = 6;
constexpr float kWideStripHeight = 12;
constexpr Rgba kStripToCome{166, 166, 166, 255};
constexpr Rgba kStripPlayed{255, 255, 255, 255};

constexpr Rgb kInk{58, 29, 82};

// Around the strip: a band of outline colour behind it that shows along its top, and a star at the head of what has
// played.
constexpr const char* kControlsSheet = "comic_controls.plist";
constexpr int kStripRimZ = 2;
constexpr float kStripRim = 4;
constexpr const char* kStripStar = "comic_progress_star.png";
constexpr float kStripStarsInWindow = 36;

constexpr int kSkipZ = 4;
constexpr float kSkipMargin = 20;
constexpr float kSkipLinesInWindow = 12;
constexpr float kSkipOutline = 5;
constexpr float kSkipDrop = 4;
// The plate behind "Skip", in shares of the label's height: its room beside the word, and its own height.
constexpr const char* kSkipPlate = "comic_skip.png";
constexpr Size kSkipPlateBorder{60, 0};
constexpr float kSkipPlateSide = 0.42f;
constexpr float kSkipPlateHeight = 0.98f;

constexpr float kZoomDelay = 2.1f;
constexpr float kZoomSeconds = 4;
constexpr float kZoomFactor = 1.1f;
// Must stay kZoomFactor minus 1: zoomDrift reckons with the growth, the scaling action with the
// factor.
constexpr double kZoomGrowth = 0.1;
// Where the teddy stands, as a share of the picture's width.
constexpr double kZoomFocus = 0.41;
constexpr float kZoomRise = 25.4f;

constexpr std::int64_t kDoubleTapMilliseconds = 333;
constexpr float kHandOverSeconds = 0.3f;

// How far the picture drifts while it grows: towards the teddy, but never by more than it grows.
Point zoomDrift(Size picture) {
    // A picture 800 wide in a window of 768 gives (384 - 0.41 * 800) * 0.1 - 2 = 3.6, a drift to
    // the right. With the teddy right of the window's centre the first term turns negative and the
    // drift goes left.
    float x = static_cast<float>((windowSize().width / 2 - kZoomFocus * picture.width) * kZoomGrowth + kPageLeft);
    float y = kZoomRise;
    const auto limit = [](float& along, float& across, float length) {
        if (along <= kZoomGrowth * length) return;
        across = static_cast<float>(across * along / length * kZoomGrowth);
        along = static_cast<float>(kZoomGrowth * length);
    };
    limit(x, y, picture.width);
    limit(y, x, picture.height);
    return {x, y};
}

}  // namespace

Ref<Scene> ComicsLayer::createScene(Scene* nextScene) {
    return Scene::create(create(nextScene));
}

Ref<ComicsLayer> ComicsLayer::create(Scene* nextScene) {
    return makeInitialised<ComicsLayer>(nextScene);
}

void ComicsLayer::PreloadCache() {
    for (int sheet = 0; sheet < kSheets; ++sheet) frames().addSheet(fmt::format("comics2015{}.plist", sheet));
    frames().addSheet(kControlsSheet);
    Append_comics2015_ExportJson();
}

ComicsLayer::~ComicsLayer() {
    log::info("destructing ComicsLayer");
}

bool ComicsLayer::init(Scene* nextScene) {
    m_nextScene = nextScene;
    // The last entry has a second role: comicsCallbackHandler starts the closing zoom when that
    // movement begins.
    m_movements = {"Comics_Man",
                   "Girl",
                   "Girl__Throwing_Ball",
                   "Girl_Frame",
                   "Girl_Giraffe_Doll",
                   "Good_Boy_Bunny_Doll",
                   "Bad_Boy",
                   "Bad_Boy_Frame",
                   "Bad_Boy_Throwing_Ball",
                   "Bad_Boy_Teddy_Running"};
    return true;
}

void ComicsLayer::setScene() {
    // The base constructor leaves the layer transparent; this brings out its night blue backdrop.
    setOpacity(255);
    BuildPage("comics2015", kPage);
    Armature* comic = GetArmature();
    comic->setAnchor({0, comic->anchor().y});
    comic->setPosition({kPageLeft, windowSize().height / 2});
    AddProgressStrip();
    AddSkipButton();
    Play();
    setTouchesEnabled(true);
}

void ComicsLayer::AddProgressStrip() {
    const float width = windowSize().width;
    const Size size{width, width < kWideWindow ? kStripHeight : kWideStripHeight};
    addChild(ColorLayer::create(kStripToCome, size), kStripZ);

    addChild(ColorLayer::create(withAlpha(kInk, 255), {width, size.height + kStripRim}), kStripRimZ);

    const auto played = ColorLayer::create(kStripPlayed, size);
    // Starts wholly outside the left edge and slides in at full width, so its right end marks the
    // progress, halfway across after 15.5 seconds.
    played->setPosition({-width, 0});
    addChild(played, kStripZ);
    played->run(moveTo(kStripSeconds, {0, 0}));

    const auto star = Sprite::fromFrame(kStripStar);
    const float starHeight = windowSize().height / kStripStarsInWindow;
    star->setScale(starHeight / star->contentSize().height);
    // As a child of the moving layer, the star rides on its right end. In a 768 x 1024 window it
    // is 28.4 high and gets y = max(14.2, 6 + 4) = 14.2.
    star->setPosition({width, std::max(starHeight / 2, size.height + kStripRim)});
    played->addChild(star);
}

void ComicsLayer::AddSkipButton() {
    const float height = windowSize().height;
    TextStyle style;
    style.font = SharedFiles::getInstance()->GetHowToPlayFont();
    style.size = height / kSkipLinesInWindow;
    style.outline = kSkipOutline;
    style.drop = kSkipDrop;
    style.outlineColor = kInk;
    const auto label = Label::create("Skip", style);

    const Size word = label->contentSize();
    const auto plate = make<StretchedPicture>();
    plate->setFrame(frames().get(kSkipPlate));
    plate->setStretch({kSkipPlateBorder});
    // A word of 100 x 40 gets a plate of 133.6 x 39.2.
    plate->setContentSize({word.width + 2 * kSkipPlateSide * word.height, kSkipPlateHeight * word.height});
    plate->setAnchor(kAnchorCentre);
    plate->setPosition(word.centre());
    label->addChild(plate, -1);

    const auto item = MenuItem::create(label, label, [this](MenuItem*) { comicsEnded(); });
    item->setAnchor({0.5f, 0});
    item->setPosition({0, -height / 2 + kSkipMargin});
    addChild(Menu::create({item}), kSkipZ);
}

void ComicsLayer::comicsCallbackHandler(Armature* armature, MovementEvent event, const std::string& movement) {
    // Waits for the start of the last movement, not its end: the zoom runs over it, and the comic
    // ends 2.1 + 4 = 6.1 seconds later.
    if (event != MovementEvent::Start || movement != m_movements.back()) return;
    const Point drift = zoomDrift(armature->boundingBox().size());
    armature->run(sequence(delay(kZoomDelay), together(scaleBy(kZoomSeconds, kZoomFactor), moveBy(kZoomSeconds, drift)),
                           call([this] { comicsEnded(); })));
}

void ComicsLayer::onTouchesEnded(const Touch&) {
    const std::int64_t now = clock::nowMilliseconds();
    // Each tap becomes the reference for the next one. Taps that end at 5000 and 5300 ms end the
    // comic; at 5000 and 5400 they don't, but another at 5600 would. A clock set back gives a
    // negative interval, which doesn't count.
    const std::int64_t interval = now - std::exchange(m_lastTouchEndMilliseconds, now);
    if (interval >= 0 && interval <= kDoubleTapMilliseconds) comicsEnded();
}

void ComicsLayer::comicsEnded() {
    // The flag is set before the fade begins, so a tap during the fade, or the zoom running out,
    // can't start another one and hand over twice.
    if (std::exchange(m_ended, true)) return;
    FadeOut([this] { HandOver(); });
    GetArmature()->animation().pause();
}

void ComicsLayer::HandOver() {
    // Taking the scene out of the member leaves the local reference to hold it for the whole call,
    // whatever becomes of this layer when the scene is replaced.
    const Ref<Scene> next = std::exchange(m_nextScene, nullptr);
    if (next) director().replaceScene(fadeTransition(kHandOverSeconds, next));
}
