// A pressable entry of a Menu: enabled or not, selected while a finger is on it, and a call-back
// (with the item as sender) when the finger is lifted on it.
#pragma once

#include <functional>

#include "nest/scene/Node.h"

namespace nest {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // A finger came onto / left the item.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // The finger was lifted on the item: runs the call-back.
    virtual void activate();
    // The item's area in world coordinates (its content rectangle).
    Rect rect() const;

    const char* getDescription() const override { return "MenuItem"; }

protected:
    MenuItem();
    Callback callback_;
    bool enabled_ = true, selected_ = false;
};

} // namespace nest
