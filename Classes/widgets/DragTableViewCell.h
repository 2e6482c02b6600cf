// A table cell that remembers the catalogue item it shows, with the item's icon in its middle.
#pragma once

#include "nest/base/Geometry.h"
#include "nest/ui/TableViewCell.h"

namespace nest {
class TableView;
}
class DataModel;

class DragTableViewCell : public nest::TableViewCell {
public:
    static DragTableViewCell* create(DataModel* item);
    // A cell for the item, taken back from the table for reuse when it has one, showing the
    // item's icon at the middle of a cell of `size` (the icon tagged `iconTag`).
    static DragTableViewCell* forItem(nest::TableView* table, DataModel* item, nest::Size size, int iconTag);
    DataModel* getDataModel() const { return item; }
    // A cell taken back for reuse shows another item.
    void setDataModel(DataModel* model) { item = model; }
    const char* getDescription() const override { return "DragTableViewCell"; }

protected:
    DragTableViewCell() = default;
    DataModel* item = nullptr; // owned by the scene's item list
};
