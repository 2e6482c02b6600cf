// Catalogue items.
#include "widgets/DataModel.h"

// Makes empty catalogue items that the autorelease pool owns until someone retains them.
DataModel* DataModel::create() {
    auto* item = new DataModel();
    item->autorelease();
    return item;
}
