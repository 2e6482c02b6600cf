// What a drag-out table tells its scene: an item copy was pulled out, and where its drag ended.
#pragma once

#include "nest/base/Geometry.h"

namespace nest {
class Sprite;
}
class DataModel;

class TableCellDragEndDelegate {
public:
    // The drag-out has ended at `location` (world coordinates). `copy` is the dragged copy, still
    // on stage, when the finger was lifted; null when the gesture turned back into scrolling or
    // was cancelled.
    virtual void TableCellDragEndCallback(nest::Sprite* copy, nest::Vec2 location, DataModel* item) = 0;
    // A copy was just pulled out (the copy itself is not passed).
    virtual void TableCellTouchBeginCallback(nest::Sprite*, nest::Vec2, DataModel*) {}

protected:
    ~TableCellDragEndDelegate() = default;
};
