// Item cells.
#include "widgets/DragTableViewCell.h"

DragTableViewCell* DragTableViewCell::create(DataModel* item) {
    auto* cell = new DragTableViewCell();
    cell->item = item;
    cell->autorelease();
    return cell;
}
