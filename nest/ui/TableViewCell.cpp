// Table cells.
#include "nest/ui/TableViewCell.h"

namespace nest {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    cell->init();
    // The caller owns no reference: retain the cell to keep it.
    cell->autorelease();
    return cell;
}

} // namespace nest
