// A table cell that remembers the catalogue item it shows; its picture is added by the scene.
#pragma once

#include "nest/ui/TableViewCell.h"

class DataModel;

class DragTableViewCell : public nest::TableViewCell {
public:
    static DragTableViewCell* create(DataModel* item);
    DataModel* getDataModel() const { return item; }
    // A cell taken back for reuse shows another item.
    void setDataModel(DataModel* model) { item = model; }
    const char* getDescription() const override { return "DragTableViewCell"; }

protected:
    DragTableViewCell() = default;
    DataModel* item = nullptr; // owned by the scene's item list
};
