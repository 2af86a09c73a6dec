/*
 * Keeps cells in the scrolled container only for the indices in view, and moves them between
 * m_shown and m_spare. reloadData retires every cell and measures the content anew; offsetChanged
 * retires the cells that left and asks the source for those that came in. The source takes retired
 * cells back through dequeueCell.
 */
#include "engine/ui/TableView.h"

namespace engine {

Ref<TableView> TableView::create(TableDataSource* source, Size viewSize, ScrollDirection direction) {
    return make<TableView>(source, viewSize, direction);
}

TableView::TableView(TableDataSource* source, Size viewSize, ScrollDirection direction)
    : ScrollView(viewSize, Node::create(), direction), m_source(source) {
    container()->setContentSize(viewSize);
}

void TableView::reloadData() {
    while (!m_shown.empty()) retire(m_shown.begin()->first);
    m_cellSize = m_source->cellSizeForTable(this);
    m_count = m_source->numberOfCellsInTableView(this);

    const Size before = container()->contentSize();
    const Size after = direction() == ScrollDirection::Horizontal
                           ? Size(m_cellSize.width * m_count, contentSize().height)
                           : Size(contentSize().width, m_cellSize.height * m_count);
    // With a view 200 high and 10 cells of 50, a column's first reload grows the height from 200
    // to 500 and lowers the offset by 300, which keeps cell 0 at the top.
    container()->setContentSize(after);
    // A column keeps its distance from the top.
    setOffset(offset() + Point(0, before.height - after.height));
}

Ref<TableCell> TableView::dequeueCell() {
    if (m_spare.empty()) return nullptr;
    Ref<TableCell> cell = m_spare.back();
    m_spare.pop_back();
    return cell;
}

TableCell* TableView::cellAtIndex(int index) const {
    const auto found = m_shown.find(index);
    return found == m_shown.end() ? nullptr : found->second.get();
}

Rect TableView::cellBox(int index) const {
    // Positions count from the bottom, so a column's first cell lies highest: cell 0 of 10 cells
    // of 50 starts at 450.
    const Point corner = direction() == ScrollDirection::Horizontal
                             ? Point(m_cellSize.width * index, 0)
                             : Point(0, m_cellSize.height * (m_count - 1 - index));
    return {corner, m_cellSize};
}

void TableView::retire(int index) {
    // The index must be in m_shown, since an empty node has no mapped value. The local reference
    // holds the cell while its parent lets go.
    const Ref<TableCell> cell = m_shown.extract(index).mapped();
    cell->setIndex(TableCell::kNoIndex);
    cell->removeFromParent(Cleanup::No);
    m_spare.push_back(cell);
}

void TableView::offsetChanged() {
    const auto inView = [this](int index) {
        const Rect seen = cellBox(index).clippedTo({-offset(), contentSize()});
        // A cell that only touches the edge has no area in view and does not count.
        return seen.width > 0 && seen.height > 0;
    };
    // The cells that leave go first, so that those that come can reuse them.
    for (int index = 0; index < m_count; ++index) {
        if (cellAtIndex(index) && !inView(index)) retire(index);
    }
    for (int index = 0; index < m_count; ++index) {
        if (cellAtIndex(index) || !inView(index)) continue;
        const Ref<TableCell> cell = m_source->tableCellAtIndex(this, index);
        cell->setIndex(index);
        cell->setPosition(cellBox(index).origin());
        container()->addChild(cell);
        m_shown[index] = cell;
    }
    ScrollView::offsetChanged();
}

}  // namespace engine
