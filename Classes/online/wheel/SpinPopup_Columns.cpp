// The band of pictures. It is two columns that chase each other down the window, each refilled while out of sight.
#include <algorithm>

#include "Classes/online/wheel/SpinPopup.h"
#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kSheet = "spin_gift_type_sprite.png";
constexpr int kCellSize = 120;
constexpr int kSheetCells = 9;
// No row of the prize table points to this cell, so the band leaves it out.
constexpr int kUnusedCell = 3;

constexpr Point kColumnAnchor{0.1f, 0};
constexpr Point kRestingPlace{0, 15};
// Counted from 1 at the bottom. This one comes to rest beside the arrow.
constexpr int kPrizeSlot = 3;

constexpr int kCycles = 6;
constexpr float kSecondsPerColumn = 0.5f;

void addPicture(Node& column, int sheetIndex, int slot) {
    const auto sheet = frames().fromFile(kSheet);
    // Cell 0 lies at the high end of y. In a sheet 1080 high it is cut at y = 960, and cell 8 at y
    // = 0.
    const auto picture =
        Sprite::fromFrame(sheet->cut({0, sheet->size().height - kCellSize * (sheetIndex + 1), kCellSize, kCellSize}));
    picture->setPosition({column.contentSize().width / 2, kCellSize * (slot - 1)});
    // The slot doubles as the child's tag, by which addLastSpinChildren finds the picture to
    // replace.
    column.addChild(picture, 0, slot);
}

}  // namespace

void SpinPopup::AddColumns() {
    const Widget& panel = *widget("spinPanel");
    // The extra slot makes a column taller than the window. A panel 400 high gives 3 + 1 = 4
    // slots, a column of 480. Only the first column is filled here; the second stays empty until a
    // roll fills it.
    const int slots = static_cast<int>(panel.contentSize().height / kCellSize) + 1;
    for (Ref<BatchNode>* column : {&m_firstColumn, &m_secondColumn}) {
        *column = BatchNode::create(kSheet);
        (*column)->setAnchor(kColumnAnchor);
        (*column)->setContentSize({panel.contentSize().width, slots * kCellSize});
        panel.renderer()->addChild(*column);
    }
    addSpinChildren(*m_firstColumn);
    m_firstColumn->setPosition(kRestingPlace);
}

void SpinPopup::addSpinChildren(BatchNode& column) {
    column.removeAllChildren();
    for (int slot = 1; slot <= column.contentSize().height / kCellSize; ++slot) {
        // A picture differs from the four drawn before it, also across the seam between the
        // columns. That rules out at most 5 of the 9 cells, so the loop can end; a longer memory
        // must still leave some cell free. The initial -1 entries match no cell.
        int index = kUnusedCell;
        while (index == kUnusedCell || std::ranges::count(m_recentPictures, index)) index = random::below(kSheetCells);
        addPicture(column, index, slot);
        std::shift_right(m_recentPictures.begin(), m_recentPictures.end(), 1);
        m_recentPictures.front() = index;
    }
}

// The prize must not be Nothing, whose sheet index of -1 lies outside the sheet. The swapped
// picture is not entered in m_recentPictures, so it may repeat a neighbour.
void SpinPopup::addLastSpinChildren(BatchNode& column, ESpinPrizes prize) {
    addSpinChildren(column);
    column.removeChildByTag(kPrizeSlot);
    addPicture(column, DescribePrize(prize).sheetIndex, kPrizeSlot);
}

// With a height of 480, `above` is y = 495. In each cycle the first column goes from 15 to -465,
// is refilled, jumps to 495 and comes down to 15. Meanwhile the second goes from 495 through 15 to
// -465, always one height away, so the band has no gap.
void SpinPopup::RollColumns(ESpinPrizes prize) {
    const float height = m_firstColumn->contentSize().height;
    const Point above = kRestingPlace + Point(0, height);
    const Action down = moveBy(kSecondsPerColumn, {0, -height});
    const auto firstCycle = [&](std::function<void()> refill) {
        return sequence(down, call(std::move(refill)), place(above), down);
    };
    // Five plain cycles and then one that brings in the prize, so the prize is on the column that
    // ends at the resting place.
    const Action firstRoll = sequence(repeat(firstCycle([this] { addSpinChildren(*m_firstColumn); }), kCycles - 1),
                                      firstCycle([this, prize] { addLastSpinChildren(*m_firstColumn, prize); }));
    const Action secondCycle = sequence(call([this] { addSpinChildren(*m_secondColumn); }), place(above), down, down);

    m_firstColumn->stopAllActions();
    m_secondColumn->stopAllActions();
    m_secondColumn->setPosition(above);
    m_firstColumn->run(sequence(ease(firstRoll, Ease::SineOut), call([this, prize] { claimPrize(prize); })));
    // Both rolls need the same length and the same easing over the whole of it. Otherwise the
    // columns would drift apart on the way.
    m_secondColumn->run(ease(repeat(secondCycle, kCycles), Ease::SineOut));
}
