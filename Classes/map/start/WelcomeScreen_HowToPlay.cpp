/*
 * Builds the page that explains each kind of bubble, from the table kRows, as two rich text
 * columns in one scroll panel. The text column is filled first, because it yields the depth of
 * each row, and those depths set the height of the panel and the places of the pictures. They are
 * calculated from line counts and not measured, so the constants for font and line height must
 * match what the text really takes up. The content is made only once the popup has opened.
 */
#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "Classes/effects/ParticlePresets.h"
#include "Classes/foundation/shared/SharedFiles.h"
#include "Classes/foundation/shared/TextureFormat.h"
#include "Classes/foundation/widgets/BasePopUp.h"
#include "Classes/levels/LevelsFactory.h"
#include "Classes/map/MapConstants.h"
#include "Classes/map/MapEffects.h"
#include "Classes/map/WelcomeScreen.h"
#include "Classes/map/richtext/UIRichText.h"
#include "engine/actions/Actions.h"
#include "engine/render/FrameCache.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Panel.h"

using namespace engine;
using namespace vezazez_gui;
using namespace world_map;

namespace {

// How a row's second frame goes with its first.
enum class Look { Plain, Halves, Laid, Holding, Covered, Countdown, Magic };

// One kind of bubble on the page: its words, the world that reveals it, and the frames its picture
// is made of.
struct Row {
    const char* title;
    // The first continues the title's line.
    std::vector<const char*> lines;
    // The row is locked until this world, counted from 0, is open.
    int revealWorld;
    Look look;
    const char* frame;
    // Needed by every look but Plain and Magic, which do not read it.
    const char* secondFrame = nullptr;
    // A wrapper's frame is see-through, and needs a bubble beneath it.
    const char* wrappedFrame = nullptr;
};

// clang-format off
const Row kRows[] = {
    {"Color Vuvezod - ", {"Match 3 or more", "of the same color to pop"},
     0, Look::Plain, "darkblue.png"},
    {"Dual Bubble - ", {"Can function", "like both of its colors"},
     0, Look::Halves, "darkblue_half.png", "pink_half.png"},
    {"Rock Bubble - ", {"Can be dropped", "or popped with soap/fire/cotton", "vezazez."},
     0, Look::Plain, "dark.png"},
    {"Diamond Bubble - ", {"Can only be", "dropped."},
     0, Look::Plain, "diamond.png"},
    {"Magic Bubble - ", {"Appears after", "popping a large sequence of", "vezazez. it pops all bubbles", "around it."},
     0, Look::Magic, "lightblue.png"},
    {"Explosive Cotton Candy - ", {"", "Drop 10+ bubbles to earn. Blasts", "vezazez on impact."},
     0, Look::Plain, "bomb.png"},
    {"Dragon Fire Bubble - ", {"Pop", "vezazez 7 turns in a row to earn.", "Pops all the bubbles in its flying", "course."},
     0, Look::Plain, "fireball.png"},
    {"Wrapped Bubble - ", {"You must", "remove the outer layer before", "popping the bubble."},
     0, Look::Plain, "red_wrap.png", nullptr, "red.png"},
    {"Doll Vuvezod - ", {"Free the trapped", "stuffed animals by dropping the", "bubble."},
     0, Look::Holding, "transparent.png", "teddy2_inside.png"},
    {"Slime Bubble - ", {"Prevents popping", "if the bubble you shoot", "only touches the slime bubble."},
     1, Look::Laid, "lightblue.png", "slime.png"},
    {"Tied Bubble - ", {"Pop it or drop", "by popping the bubble connected", "to the other side."},
     2, Look::Covered, "green.png", "tie_texture.png"},
    {"Double wrapped bubble - ", {"You", "must remove both of the layers", "before popping the bubble."},
     3, Look::Laid, "yellow_wrap.png", "ribbon.png", "yellow.png"},
    {"Water Bubble - ", {"Spreads each turn", "you don't pop any bubble. Pop", "the water layer before popping", "the bubble."},
     4, Look::Laid, "yellow.png", "water.png"},
    {"Iceberg Bubble - ", {"Spreads 2 ice", "layers each time you", "pop it. Try to drop it!"},
     5, Look::Covered, "pink.png", "ice_spread.png"},
    {"Freezing Bubble - ", {"The Freezing", "bubble will turn to diamond after", "1-9 shots! Be quick to pop it."},
     5, Look::Countdown, "red.png", "snow_overlay.png"},
};
// clang-format on

// From the second world on.
constexpr const char* kWorldNames[] = {"Zuvorevida", "Animal Show", "Firework Mountain", "River Tram", "Ice Plateau"};

constexpr int kOpaque = 255;
constexpr Rgb kTitleColor{239, 185, 81};
// kLineHeight has to suit this size. If only one of them is changed, the pictures drift away from
// their texts, and further with each row.
constexpr float kFontSize = 10;
// The heights that the picture column assumes for the text column.
constexpr float kLineHeight = 11.6f;
constexpr float kRowGap = 1.6f;

void HowToPlayAddNewLine(UIRichText& column) {
    column.insertElement(UIRichElementNewLine::create());
}

// Without `newLine` the next run goes on in the same line. That is how a title such as "Dual
// Bubble - " is followed by "Can function" in another colour.
void AddRun(UIRichText& column, std::string text, Rgb color, bool newLine) {
    const char* font = SharedFiles::getInstance()->GetHowToPlayFont();
    column.insertElement(UIRichElementText::create(color, kOpaque, std::move(text), font, kFontSize));
    if (newLine) HowToPlayAddNewLine(column);
}

void HowToPlayAddTitle(UIRichText& column, std::string text, bool newLine) {
    AddRun(column, std::move(text), kTitleColor, newLine);
}

void HowToPlayAddText(UIRichText& column, std::string text, bool newLine) {
    AddRun(column, std::move(text), kWhite, newLine);
}

void HowToPlayAddImage(UIRichText& column, const char* file, float scale, Size spacer, bool newLine, Point position) {
    column.insertElement(UIRichElementImage::create(kOpaque, file, {scale, scale}, spacer, position));
    if (newLine) HowToPlayAddNewLine(column);
}

void HowToPlayAddImageFrame(UIRichText& column, RichFrame frame) {
    column.insertElement(UIRichElementImageFrame::create(kOpaque, std::move(frame)));
}

void HowToPlayAddDoubleImageFrame(UIRichText& column, RichFrame frame, RichOverlay overlay) {
    column.insertElement(UIRichElementDoubleImageFrame::create(kOpaque, std::move(frame), std::move(overlay)));
}

void HowToPlayAddImageFrameWithFX(UIRichText& column, RichFrame frame, RichEffects effects) {
    column.insertElement(UIRichElementImageFrameWithFX::create(kOpaque, std::move(frame), std::move(effects)));
}

// A locked row has three lines however many it has when open, so the height of the page depends on
// the player's progress.
std::vector<std::string> LinesOf(const Row& row, int lastOpenedWorld) {
    if (lastOpenedWorld >= row.revealWorld) return {row.lines.begin(), row.lines.end()};
    // The names begin with the second world, hence the - 1: the tied bubble, of world 2, takes
    // entry 1, "Animal Show". A row of world 0 has no name to show and relies on the last opened
    // world never being below 0. A row for a world beyond 5 would need a new name.
    return {"Locked!", "First reveal at", fmt::format("- {} -", kWorldNames[row.revealWorld - 1])};
}

// The larger ratio leaves no edge bare. A cover of 100 by 50 over 80 by 80 gives 0.8 and 1.6, and
// at 1.6 it measures 160 by 80. The smaller ratio would leave it 40 high.
float CoverScale(const Node& cover, Size covered) {
    return std::max(covered.width / cover.contentSize().width, covered.height / cover.contentSize().height);
}

// The 7 is a fixed sample, not a running count. The overlay is a child of the digit and so shares
// its scale and place. The digit comes out at 1/1.6 of the bubble's height, or 62.5 percent.
void AddCountdownDigit(Node& bubble) {
    const auto digit = CharMapLabel::create("7", kNumberFont, kNumberCellWidth, kNumberCellHeight);
    digit->addChild(CharMapLabel::create("7", kNumberOverlayFont, kNumberCellWidth, kNumberCellHeight));
    digit->setAnchor(kAnchorCentre);
    digit->setPosition(bubble.contentSize().centre());
    digit->setScale(bubble.contentSize().height / digit->contentSize().height / 1.6f);
    bubble.addChild(digit);
}

Ref<Node> CoveredBubble(const Row& row, const RichFrame& frame) {
    const auto bubble = Sprite::fromFrame(frame.name);
    bubble->setScale(frame.scale.x);
    bubble->setPosition(frame.position);
    const auto cover = Sprite::fromFrame(row.secondFrame);
    // The cover is fitted to the bubble's unscaled size, because as a child it takes on the
    // bubble's scale too. Fitting it to the scaled size would apply that scale twice.
    cover->setScale(CoverScale(*cover, bubble->contentSize()) * (row.look == Look::Holding ? 1.4f : 1.f));
    cover->setPosition(bubble->contentSize().centre());
    bubble->addChild(cover);
    if (row.look == Look::Countdown) AddCountdownDigit(*bubble);
    return bubble;
}

RichEffects MagicEffects() {
    const auto stars = circ_stars::createGenerated();
    stars->stop();
    const auto aura = MagicAura();
    // The aura is measured against red.png and not against the row's own frame, so the fit holds
    // as long as both bubbles are the same size.
    aura->setScale(CoverScale(*aura, frames().get("red.png")->size()) * 1.3f);
    aura->setZOrder(-1);
    // The tint ends on white, the untinted colour, so the bubble is not left grey.
    return {stars, aura, sequence(tintTo(1, {190, 190, 190}), tintTo(1, kWhite))};
}

void AddBubble(UIRichText& column, const Row& row, float scale, float y) {
    const RichFrame frame{row.frame, {scale, scale}, 0, {1, y}};
    // Added first, so that the bubble lies beneath its see-through wrapper, at the same place and
    // scale.
    if (row.wrappedFrame) HowToPlayAddImageFrame(column, {row.wrappedFrame, frame.scale, 0, frame.position});
    // There is no default, so a new Look needs its own case here. Without one its rows would get
    // no picture.
    switch (row.look) {
        case Look::Plain: HowToPlayAddImageFrame(column, frame); break;
        case Look::Halves: HowToPlayAddDoubleImageFrame(column, frame, {row.secondFrame, 180, 1, {1, 1}}); break;
        case Look::Laid: HowToPlayAddDoubleImageFrame(column, frame, {row.secondFrame}); break;
        case Look::Magic: HowToPlayAddImageFrameWithFX(column, frame, MagicEffects()); break;
        case Look::Holding:
        case Look::Covered:
        case Look::Countdown:
            column.insertElement(UIRichElementCustomNode::create(kOpaque, CoveredBubble(row, frame)));
            break;
    }
    HowToPlayAddNewLine(column);
}

// Answers how far below the top each row starts, and last where they all end.
std::vector<float> FillTextColumn(UIRichText& column, float unit, float width) {
    const char* separator = SharedFiles::getInstance()->GetHowToPlaySeparator();
    const float separatorScale = unit / 1.7f;
    // This sprite is made only to be measured and is not shown.
    const float separatorHeight = Sprite::create(separator)->contentSize().height * separatorScale;
    const int lastOpenedWorld = LevelsFactory::getInstance()->GetLastOpenedWorld();

    // It ends up one longer than kRows: entry i is the top of row i, and the last entry is the
    // bottom of the whole column.
    std::vector<float> depths{0};
    for (const Row& row : kRows) {
        const auto lines = LinesOf(row, lastOpenedWorld);
        HowToPlayAddTitle(column, row.title, false);
        for (const auto& line : lines) HowToPlayAddText(column, line, true);
        HowToPlayAddImage(column, separator, separatorScale, {width / 3.4f, 5}, true, {});
        // The first row has two lines, so the second starts at 2 * 11.6 + 1.6 = 24.8 plus the
        // height of the separator. The title adds nothing, as it shares the first line.
        depths.push_back(depths.back() + separatorHeight + kRowGap + static_cast<float>(lines.size()) * kLineHeight);
    }
    return depths;
}

void FillPictureColumn(UIRichText& column, float unit, const std::vector<float>& depths, float top) {
    // At `pictureUnit` a bubble is 80 units of text wide.
    const float bubbleWidth = frames().get("darkblue.png")->size().width;
    // The width of the frame cancels out of pictureUnit * bubbleWidth, which is always 80 units.
    // The pictures thus keep their size on the page if the frames are replaced by larger ones.
    const float pictureUnit = unit * 80 / bubbleWidth;
    // The magic bubble comes last, so that its sparks fly over its neighbours.
    for (const bool magic : {false, true}) {
        for (std::size_t i = 0; i < std::size(kRows); ++i) {
            if ((kRows[i].look == Look::Magic) != magic) continue;
            // Depths count downwards from the top but y counts upwards, hence the subtraction. The
            // last term comes to 60 units, three quarters of 80. The depth is looked up by the
            // row's index and not by the order of drawing, so the magic bubble still lands beside
            // its own text.
            const float y = top - depths[i] - pictureUnit * bubbleWidth * 3 / 4;
            const char* shadow = SharedFiles::getInstance()->GetHowToPlayVezazeZhadow();
            // The shadow goes in before the bubble so that it lies under it.
            HowToPlayAddImage(column, shadow, unit / 2.1f, {}, false, {0, y});
            // The division by 1.3 makes the bubble about 61.5 units wide instead of 80.
            AddBubble(column, kRows[i], pictureUnit / 1.3f, y);
        }
    }
}

}  // namespace

void WelcomeScreen::settingsHowToPlayClicked() {
    // A further tap while the popup exists must not stack a second one on top.
    if (m_howToPlayPopup) return;
    // Stays in force until this function returns. Textures loaded meanwhile take two bytes a
    // pixel, with a single bit of alpha, so soft edges turn hard.
    const TextureFormat format(PixelFormat::RGB5A1);
    const auto popup = BasePopUp::CreateHorizontal(
        this, "info.json", "close_btn_0", [this] { settingsSecondaryPopupClosed(); }, &m_howToPlayPopup, false, false);
    addChild(popup, BasePopUp::kZOrder);
    // Must be set before the popup opens, since HowToPlayPopupOpened reaches the scroll panel
    // through it.
    m_howToPlayPopup = popup;
    popup->OpenSecondary([this] { HowToPlayPopupOpened(); });
}

void WelcomeScreen::HowToPlayPopupOpened() {
    settingsSecondaryPopupOpened();
    auto* scroll = m_howToPlayPopup->widget<ScrollPanel>("textScrollView");
    const float unit = scroll->scaleX() / 11;

    const auto texts = UIRichText::create();
    const auto depths = FillTextColumn(*texts, unit, scroll->contentSize().width);
    // The last depth is where the rows end, and the 10 leaves some room below them. The height
    // must be set before `inner` is read, because both columns are sized by it and the pictures
    // are placed down from it.
    scroll->setInnerSize({scroll->innerSize().width, depths.back() + 10});
    const Size inner = scroll->innerSize();
    // The negative anchor pushes the column right by a fifth of its own width. That is 0.2 * 0.85
    // = 0.17 of the panel, just past the 0.15 that the picture column takes up. A change to one of
    // these shares calls for a look at the others.
    texts->setAnchor({-0.2f, 0});
    texts->setSize({inner.width * 0.85f, inner.height});
    scroll->addWidget(texts);

    const auto pictures = UIRichText::create();
    FillPictureColumn(*pictures, unit, depths, inner.height);
    pictures->ignoreContentAdaptWithSize(true);
    pictures->setAnchor(kAnchorBottomLeft);
    pictures->setSize({inner.width * 0.15f, inner.height});
    pictures->setPosition({4, -2});
    scroll->addWidget(pictures);
}
