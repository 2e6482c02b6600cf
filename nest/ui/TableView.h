// A scroll view of cells laid out in a row or column. A data source tells how many cells there
// are, their sizes, and makes each one when it comes into view; cells that scroll out of view
// are kept for reuse (dequeueCell). Touches that end on a cell without scrolling tell the
// delegate which cell was touched.
#pragma once

#include <vector>

#include "nest/base/Vector.h"
#include "nest/ui/ScrollView.h"
#include "nest/ui/TableViewCell.h"

namespace nest {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual Size cellSizeForTable(TableView*) { return Size(); }
    virtual Size tableCellSizeForIndex(TableView* table, long) { return cellSizeForTable(table); }
    // The cell for an index, made or taken from table->dequeueCell(); auto-released.
    virtual TableViewCell* tableCellAtIndex(TableView* table, long idx) = 0;
    virtual long numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}

protected:
    ~TableViewDelegate() = default;
};

class TableView : public ScrollView {
public:
    // TopDown puts cell 0 at the top of a vertical table.
    enum class VerticalFillOrder { TopDown, BottomUp };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);

    void setDataSource(TableViewDataSource* source) { dataSource_ = source; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // The table delegate also hears scrollViewDidScroll.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Recycles every cell and asks the data source again. The first load (and the first after a
    // change of direction) shows the start of the table; later ones keep the offset, clamped.
    void reloadData();
    // A cell waiting for reuse, or null.
    TableViewCell* dequeueCell();
    // The cell shown for an index, or null if it is not in view.
    TableViewCell* cellAtIndex(long idx) const;
    // The index of the cell under a world point, or -1.
    long indexAtPoint(const Vec2& worldPoint) const;
    // The cell a touch in progress began on (cleared once the touch scrolls), or null.
    TableViewCell* getTouchedCell() const { return touchedCell_; }
    // Where a cell sits in the container.
    Vec2 offsetForIndex(long idx) const;
    long getNumberOfCells() const { return long(offsets_.empty() ? 0 : offsets_.size() - 1); }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void cleanup() override;
    const char* getDescription() const override { return "TableView"; }

protected:
    TableView() = default;
    void scrolled() override;
    void updateContentSize();
    // The index of the cell at a distance along the table (from its first cell).
    long indexFromDistance(float distance) const;
    void recycle(TableViewCell* cell);
    void updateCells();
    void clearTouchedCell(bool notify);

    TableViewDataSource* dataSource_ = nullptr;  // not owned
    TableViewDelegate* tableDelegate_ = nullptr; // not owned
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<float> offsets_; // distance of each cell's start from the first cell's, plus the total
    Vector<TableViewCell> used_; // cells in view (also children of the container)
    Vector<TableViewCell> freed_;
    TableViewCell* touchedCell_ = nullptr; // one of used_, not owned
    bool updating_ = false;
    bool loaded_ = false;
    Direction loadedDirection_ = Direction::None;
};

} // namespace nest
