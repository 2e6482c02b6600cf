// Telling scrolling from dragging out, and the dragged copy's life.
#include "widgets/DragTableView.h"

#include <cmath>

#include "nest/input/Touch.h"
#include "nest/scene/Sprite.h"
#include "widgets/DataModel.h"
#include "widgets/DragTableViewCell.h"
#include "widgets/TableCellDragEndDelegate.h"

DragTableView* DragTableView::create(nest::TableViewDataSource* source, const nest::Size& viewSize) {
    auto* table = new DragTableView();
    table->initWithViewSize(viewSize, nullptr);
    table->setDirection(Direction::Vertical);
    table->autorelease();
    table->setDataSource(source);
    table->reloadData();
    return table;
}

bool DragTableView::onTouchBegan(nest::Touch* touch, nest::Event* event) {
    if (!enabled) return false;
    // A finger resting on the column (neither scrolling nor pulling an item out) gives way to
    // a new one: a hand left on the column must not keep the other fingers from the garments.
    if (trackedTouch_ != -1 && trackedTouch_ != touch->getId() && !touchMoved_ && !dragging &&
        getViewRect().containsPoint(touch->getLocation())) {
        clearTouchedCell(true);
        trackedTouch_ = -1;
        dragging_ = false;
    }
    if (!TableView::onTouchBegan(touch, event)) return false;
    // Only the claimed touch sets the start: a second finger must not skew the first one's angle.
    startPoint = touch->getLocation();
    return true;
}

bool DragTableView::isSideways(const nest::Vec2& location) const {
    float dx = location.x - startPoint.x, dy = location.y - startPoint.y;
    // Back on the start point the gesture has no direction: it stays what it was.
    if (dx == 0 && dy == 0) return dragging;
    // dy = 0 makes the quotient infinite and the angle a right one.
    return std::fabs(std::atan(dx / dy)) > kSidewaysAngle;
}

bool DragTableView::dropCopy() {
    if (!draggedCopy) return false;
    nest::RefPtr<nest::Sprite> copy = draggedCopy;
    draggedCopy.reset();
    copy->removeFromParentAndCleanup(true);
    return true;
}

void DragTableView::onTouchMoved(nest::Touch* touch, nest::Event* event) {
    if (touch->getId() != trackedTouch_) return; // a finger that gave way
    nest::Vec2 at = touch->getLocation();
    if (cellType == CellTypeDrag && isSideways(at)) {
        if (!dragging) {
            auto* cell = dynamic_cast<DragTableViewCell*>(getTouchedCell());
            DataModel* item = cell ? cell->getDataModel() : nullptr;
            nest::Sprite* copy = item ? nest::Sprite::create(item->getImageName()) : nullptr;
            if (copy && getParent()) {
                currentItem = item;
                copy->setPosition(getParent()->convertToNodeSpace(at));
                getParent()->addChild(copy);
                draggedCopy = copy;
                dragging = true;
                if (dragDelegate) dragDelegate->TableCellTouchBeginCallback(nullptr, at, item);
            }
        } else if (draggedCopy && draggedCopy->getParent()) {
            draggedCopy->setPosition(draggedCopy->getParent()->convertToNodeSpace(at));
        }
        return; // a sideways gesture never scrolls
    }
    if (dropCopy()) {
        dragging = false;
        if (dragDelegate) dragDelegate->TableCellDragEndCallback(nullptr, at, currentItem.get());
    }
    TableView::onTouchMoved(touch, event);
}

void DragTableView::onTouchEnded(nest::Touch* touch, nest::Event* event) {
    if (touch->getId() != trackedTouch_) return;
    nest::RefPtr<DragTableView> self(this); // the scene may take the table away
    if (cellType == CellTypeDrag && dragging) {
        dragging = false;
        if (dragDelegate) dragDelegate->TableCellDragEndCallback(draggedCopy.get(), touch->getLocation(), currentItem.get());
        dropCopy();
    }
    TableView::onTouchEnded(touch, event);
}

void DragTableView::onTouchCancelled(nest::Touch* touch, nest::Event* event) {
    if (touch->getId() != trackedTouch_) return;
    // The system took the touch away: end the drag-out like a swing back to the vertical.
    if (dragging) {
        dragging = false;
        dropCopy();
        if (dragDelegate) dragDelegate->TableCellDragEndCallback(nullptr, touch->getLocation(), currentItem.get());
    }
    TableView::onTouchCancelled(touch, event);
}

void DragTableView::cleanup() {
    // The copy belongs to the parent's children and goes with them; only forget it here.
    draggedCopy.reset();
    dragging = false;
    TableView::cleanup();
}
