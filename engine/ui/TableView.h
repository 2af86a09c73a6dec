#pragma once

#include <map>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {

class TableView;

class TableCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static Ref<TableCell> create() { return make<TableCell>(); }

    // The row that the cell shows; none while it waits to be reused.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

private:
    int m_index = kNoIndex;
};

class TableDataSource {
public:
    virtual Size cellSizeForTable(TableView* table) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    // Fills the table's `dequeueCell()`, or a new cell when that is null.
    virtual Ref<TableCell> tableCellAtIndex(TableView* table, int index) = 0;

protected:
    ~TableDataSource() = default;
};

// A scrolling row (left to right) or column (top down) of equal cells. Only those in view exist.
class TableView : public ScrollView {
public:
    // The table is empty until its first reload. The source must outlive it.
    static Ref<TableView> create(TableDataSource* source, Size viewSize, ScrollDirection direction);

    TableView(TableDataSource* source, Size viewSize, ScrollDirection direction);

    // Asks the source anew and builds the cells in view before it returns, even when the table is hidden.
    void reloadData();
    // A cell that has gone out of view, or null.
    Ref<TableCell> dequeueCell();
    // Null when that row is out of view.
    TableCell* cellAtIndex(int index) const;

protected:
    void offsetChanged() override;

private:
    Rect cellBox(int index) const;
    void retire(int index);

    TableDataSource* m_source;
    Size m_cellSize;
    int m_count = 0;
    std::map<int, Ref<TableCell>> m_shown;
    std::vector<Ref<TableCell>> m_spare;
};

}  // namespace engine
