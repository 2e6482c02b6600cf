// Menu item basics.
#include "nest/ui/MenuItem.h"

#include "nest/base/RefPtr.h"

namespace nest {

MenuItem::MenuItem() { anchor_ = Vec2(0.5f, 0.5f); }

MenuItem* MenuItem::create(Callback callback) {
    auto* item = new MenuItem();
    item->init();
    item->callback_ = std::move(callback);
    item->autorelease();
    return item;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may remove the item (or the whole menu).
    RefPtr<MenuItem> keep(this);
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

} // namespace nest
