// A scrolling column of catalogue items from which one gesture either scrolls (a finger moving
// along the column) or pulls a copy of the touched item out sideways and drags it across the
// scene. The scene hears where the copy was dropped and decides what the drop means.
#pragma once

#include "nest/base/RefPtr.h"
#include "nest/ui/TableView.h"
#include "widgets/DataModel.h"

namespace nest {
class Sprite;
}
class TableCellDragEndDelegate;

class DragTableView : public nest::TableView {
public:
    // CellTypeDrag lets items be dragged out; any other type makes a plain scrolling table.
    enum CellType { CellTypeDrag = 0, CellTypePlain = 1 };

    // A vertical table of that view size with `source` as its data source, already loaded.
    static DragTableView* create(nest::TableViewDataSource* source, const nest::Size& viewSize);

    void setTableCellDragEndDelegate(TableCellDragEndDelegate* delegate) { dragDelegate = delegate; }
    void setTableViewCellType(CellType type) { cellType = type; }
    // A disabled table ignores touches: it neither scrolls nor lets items out.
    void setEnable(bool enable) { enabled = enable; }
    bool isEnable() const { return enabled; }
    // The copy following the finger, or null.
    nest::Sprite* getDraggedCopy() const { return draggedCopy.get(); }

    bool onTouchBegan(nest::Touch* touch, nest::Event* event) override;
    void onTouchMoved(nest::Touch* touch, nest::Event* event) override;
    void onTouchEnded(nest::Touch* touch, nest::Event* event) override;
    void onTouchCancelled(nest::Touch* touch, nest::Event* event) override;
    void cleanup() override;
    const char* getDescription() const override { return "DragTableView"; }

protected:
    DragTableView() = default;
    // Within this angle (radians) of the vertical a gesture scrolls; beyond it, it drags.
    static constexpr float kSidewaysAngle = 0.2f;
    bool isSideways(const nest::Vec2& location) const;
    // Takes the copy off the stage; true if there was one.
    bool dropCopy();

    bool enabled = true;
    bool dragging = false;
    // Kept alive here: the scene may swap its item list while a copy is out.
    nest::RefPtr<DataModel> currentItem;
    nest::Vec2 startPoint;            // where the touch began, world coordinates
    CellType cellType = CellTypeDrag;
    nest::RefPtr<nest::Sprite> draggedCopy; // a child of this table's parent while dragging
    TableCellDragEndDelegate* dragDelegate = nullptr; // not owned
};
