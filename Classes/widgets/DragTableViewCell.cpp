// Item cells.
#include "widgets/DragTableViewCell.h"

#include "nest/scene/Sprite.h"
#include "nest/ui/TableView.h"
#include "widgets/DataModel.h"

// Makes table cells that point at a catalogue item without retaining it; forItem prefers a
// recycled cell and builds a new one otherwise.
DragTableViewCell* DragTableViewCell::create(DataModel* item) {
    auto* cell = new DragTableViewCell();
    cell->item = item;
    cell->autorelease();
    return cell;
}

DragTableViewCell* DragTableViewCell::forItem(nest::TableView* table, DataModel* item, nest::Size size, int iconTag) {
    auto* cell = dynamic_cast<DragTableViewCell*>(table->dequeueCell());
    if (cell) {
        cell->setDataModel(item);
        // A recycled cell still holds its former item's icon, which would otherwise stay beside
        // the new one.
        cell->removeAllChildren();
    } else {
        cell = create(item);
    }
    if (nest::Sprite* icon = nest::Sprite::create(item->getIconName())) {
        icon->setPosition(size.width / 2, size.height / 2);
        cell->addChild(icon, 0, iconTag);
    }
    return cell;
}
