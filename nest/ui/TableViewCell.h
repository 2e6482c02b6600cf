// One row (or column) of a TableView: a plain node the data source fills, with its index.
#pragma once

#include <cstddef>

#include "nest/scene/Node.h"

namespace nest {

class TableViewCell : public Node {
public:
    static constexpr long kInvalidIndex = -1;
    static TableViewCell* create();

    long getIdx() const { return idx_; }
    void setIdx(long idx) { idx_ = idx; }
    // Called when the cell is taken out of view for reuse.
    virtual void reset() { idx_ = kInvalidIndex; }
    const char* getDescription() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;
    long idx_ = kInvalidIndex;
};

} // namespace nest
