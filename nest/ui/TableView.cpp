// Table layout along one axis, the cells in view, reuse, and which cell a touch is on.
#include "nest/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "nest/input/Touch.h"

namespace nest {

// The direction is set before measuring because updateContentSize picks its axis from it. No cells
// are made here: they appear with reloadData or the first change of offset.
TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    table->initWithViewSize(viewSize, container);
    table->setDirection(Direction::Vertical);
    table->dataSource_ = dataSource;
    table->updateContentSize();
    table->autorelease();
    return table;
}

// The same object is stored twice: here for the cell events, and in the base class for
// scrollViewDidScroll.
void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (!used_.empty()) reloadData();
}

// Sizes of 40, 60 and 50 give offsets 0, 40, 100 and 150, one entry more than there are cells.
// getNumberOfCells reads this list, so a changed count in the data source goes unnoticed until the
// table is measured again.
void TableView::updateContentSize() {
    offsets_.assign(1, 0.0f);
    long n = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    bool horizontal = direction_ == Direction::Horizontal;
    for (long i = 0; i < n; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        offsets_.push_back(offsets_.back() + (horizontal ? s.width : s.height));
    }
    float total = offsets_.back();
    setContentSize(horizontal ? Size(total, viewSize_.height) : Size(viewSize_.width, total));
}

// Finds the first start beyond d and steps back one. With offsets 0, 40, 100, 150, a distance of
// 40 belongs to cell 1, and 150 is already past the end and gives -1.
long TableView::indexFromDistance(float d) const {
    if (offsets_.size() < 2 || d < 0 || d >= offsets_.back()) return -1;
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), d);
    return long(it - offsets_.begin()) - 1;
}

Vec2 TableView::offsetForIndex(long idx) const {
    if (idx < 0 || idx >= getNumberOfCells()) return Vec2();
    float start = offsets_[size_t(idx)], end = offsets_[size_t(idx) + 1];
    if (direction_ == Direction::Horizontal) return Vec2(start, 0);
    // Cells are placed by their bottom edge while distances run down from the top. In a container
    // 150 high, cell 0 ending at 40 sits at y = 110.
    if (fillOrder_ == VerticalFillOrder::TopDown) return Vec2(0, getContainerSize().height - end);
    return Vec2(0, start);
}

// Cells are recycled before new ones are requested, so the data source can get them back from
// dequeueCell. The position is set directly, and the closing scrolled() then both fills the view
// and tells the delegate.
void TableView::reloadData() {
    while (!used_.empty()) recycle(used_.back());
    updateContentSize();
    if (!loaded_ || loadedDirection_ != direction_) {
        // The start of the table: its left end, or its first cell at the top of the view.
        bool horizontal = direction_ == Direction::Horizontal;
        bool topDown = fillOrder_ == VerticalFillOrder::TopDown;
        // For a view 100 high and content 150 high the start is -50, which lines up the two top
        // edges.
        Vec2 start = horizontal ? Vec2(0, 0) : Vec2(0, topDown ? minContainerOffset().y : 0);
        loaded_ = true;
        loadedDirection_ = direction_;
        container_->setPosition(start);
    } else {
        container_->setPosition(clampedOffset(getContentOffset()));
    }
    scrolled();
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.at(0);
    // Held across the erase, which drops the list's reference and could otherwise destroy the
    // cell; autorelease then hands that hold over to the caller's frame.
    cell->retain();
    freed_.erase(0);
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(long idx) const {
    for (TableViewCell* cell : used_)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

long TableView::indexAtPoint(const Vec2& worldPoint) const {
    Vec2 p = container_->convertToNodeSpace(worldPoint);
    bool horizontal = direction_ == Direction::Horizontal;
    // Distances count from cell 0, so a top-down table is measured from the container's top: y =
    // 130 in a height of 150 is distance 20.
    float d = horizontal ? p.x
              : fillOrder_ == VerticalFillOrder::TopDown ? getContainerSize().height - p.y
                                                         : p.y;
    long idx = indexFromDistance(d);
    if (idx < 0) return -1;
    // Across the table, the cell is as wide (or high) as its size says.
    Size s = dataSource_->tableCellSizeForIndex(const_cast<TableView*>(this), idx);
    float across = horizontal ? p.y : p.x, extent = horizontal ? s.height : s.width;
    return across >= 0 && across <= extent ? idx : -1;
}

// The delegate hears first, while the cell is still in used_ and has not been reset. The local
// reference keeps the cell alive while it moves between the lists. The parent is checked because
// the cell may no longer be in the container by then.
void TableView::recycle(TableViewCell* cell) {
    RefPtr<TableViewCell> keep(cell);
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    if (cell == touchedCell_) touchedCell_ = nullptr;
    used_.eraseObject(cell);
    freed_.pushBack(cell);
    cell->reset();
    if (cell->getParent() == container_) container_->removeChild(cell, true);
}

void TableView::updateCells() {
    long n = getNumberOfCells();
    if (n == 0) {
        while (!used_.empty()) recycle(used_.back());
        return;
    }
    Vec2 offset = getContentOffset();
    float total = offsets_.back();
    float from, to; // the part of the table in view, as distances from its first cell
    if (direction_ == Direction::Horizontal) {
        from = -offset.x;
        to = from + viewSize_.width;
    } else if (fillOrder_ == VerticalFillOrder::TopDown) {
        // With a view of 100, content of 150 and offset -50, viewTop is 150 and the range is 0 to
        // 100; at offset 0 it is 50 to 150.
        float viewTop = -offset.y + viewSize_.height; // in the container's space
        from = getContainerSize().height - viewTop;
        to = from + viewSize_.height;
    } else {
        from = -offset.y;
        to = from + viewSize_.height;
    }
    from = std::max(from, 0.0f);
    to = std::min(to, total);
    // An empty range: if the content has been pulled wholly out of view, all cells in use are
    // recycled and the loop below adds none.
    long first = -1, last = -2;
    if (from < to) {
        first = indexFromDistance(from);
        // The end is exclusive. A view ending at 100, exactly where cell 2 starts, must not load
        // cell 2, and the table's full length would give -1.
        last = indexFromDistance(std::nextafter(to, 0.0f));
        if (last < 0) last = n - 1;
    }
    // A copy, because recycle erases from used_ while the loop runs. Recycling before adding also
    // lets cells that just left the view be reused for those coming in.
    Vector<TableViewCell> snapshot = used_;
    for (TableViewCell* cell : snapshot)
        if (cell->getIdx() < first || cell->getIdx() > last) recycle(cell);
    for (long i = std::max(first, 0L); i <= last; ++i) {
        if (cellAtIndex(i)) continue;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, i);
        // A null cell leaves a gap, and the data source is asked for it again at the next update
        // while the index stays in view.
        if (!cell) continue;
        cell->setIdx(i);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(offsetForIndex(i));
        if (cell->getParent() != container_) {
            if (cell->getParent()) cell->removeFromParentAndCleanup(false);
            container_->addChild(cell);
        }
        used_.pushBack(cell);
    }
}

// The data source or delegate may change the offset while cells are being updated, which leads
// back here. The flag stops a nested update from editing used_ in the middle of the outer one. The
// base call comes last, so the delegate normally finds the cells for the new offset in place.
void TableView::scrolled() {
    if (!updating_ && dataSource_) {
        updating_ = true;
        updateCells();
        updating_ = false;
    }
    ScrollView::scrolled();
}

void TableView::clearTouchedCell(bool notify) {
    // Cleared before the callback, so a call from within it that clears again doesn't notify
    // twice.
    TableViewCell* cell = touchedCell_;
    touchedCell_ = nullptr;
    if (cell && notify && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    touchedCell_ = nullptr;
    long idx = indexAtPoint(touch->getLocation());
    if (idx >= 0) touchedCell_ = cellAtIndex(idx);
    if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    // The base class goes first because it decides whether the finger has travelled far enough to
    // count as moved.
    ScrollView::onTouchMoved(touch, event);
    // Once the finger scrolls, the touch no longer picks a cell.
    if (touch->getId() == trackedTouch_ && touchedCell_ && isTouchMoved()) clearTouchedCell(true);
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // Done before the base call, which resets trackedTouch_. The reference keeps the cell alive if
    // the delegate reloads the table during unhighlighting. A finger lifted outside the view only
    // unhighlights; inside it, the cell where the touch began is reported, even if the finger slid
    // slightly onto a neighbour.
    if (touch->getId() == trackedTouch_ && touchedCell_) {
        TableViewCell* cell = touchedCell_;
        RefPtr<TableViewCell> keep(cell);
        clearTouchedCell(true);
        if (tableDelegate_ && getViewRect().containsPoint(touch->getLocation())) tableDelegate_->tableCellTouched(this, cell);
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    // The id has to be compared before the base class forgets it.
    if (touch->getId() == trackedTouch_) clearTouchedCell(true);
    ScrollView::onTouchCancelled(touch, event);
}

void TableView::cleanup() {
    // Dropped without telling the delegate.
    touchedCell_ = nullptr;
    ScrollView::cleanup();
}

} // namespace nest
