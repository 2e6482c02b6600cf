// Menu touch tracking.
#include "nest/ui/Menu.h"

#include "nest/input/EventDispatcher.h"
#include "nest/input/Touch.h"
#include "nest/runtime/Director.h"

namespace nest {

// Follows one finger at a time over the menu's items and turns its path into selected, unselected
// and activate calls. A touch that begins on an item is claimed by storing its id in
// trackedTouch_, and the move, end and cancel handlers return at once for any other id.
// selectedItem_ is the item highlighted now; it becomes null when the finger slides off, while the
// touch stays tracked, so sliding back on selects again. The listener is made on the first
// onEnter, outlives onExit and is let go in cleanup.
Menu* Menu::create() { return createWithArray(Vector<MenuItem>()); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    Vector<MenuItem> list;
    for (MenuItem* item : items)
        if (item) list.pushBack(item);
    return createWithArray(list);
}

Menu* Menu::createWithArray(const Vector<MenuItem>& items) {
    auto* menu = new Menu();
    menu->initWithItems(items);
    menu->autorelease();
    return menu;
}

bool Menu::initWithItems(const Vector<MenuItem>& items) {
    Layer::init();
    Size win = Director::getInstance().getWinSize();
    setContentSize(win);
    // Positioned by its origin, like a plain node.
    setAnchorPoint(Vec2(0, 0));
    setPosition(Vec2(win.width / 2, win.height / 2));
    for (MenuItem* item : items) addChild(item, 0, item->getTag());
    return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The pointer is not owning, so it is dropped before the child can be released; a later move
    // or end would otherwise call into it.
    if (child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onEnter() {
    Layer::onEnter();
    // onExit keeps the listener, so coming back without a cleanup in between must not register a
    // second one.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t, Event*) { onTouchCancelled(t); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    // onTouchBegan refuses while an id is held, so leaving in mid-touch has to free it.
    trackedTouch_ = -1;
    Layer::onExit();
}

void Menu::cleanup() {
    Layer::cleanup(); // drops the listener from the dispatcher
    listener_.reset();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    // The item drawn on top is asked first.
    const auto& kids = getChildren().raw();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(touch->getLocation()))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || !visible_ || trackedTouch_ != -1) return false;
    for (const Node* p = parent_; p; p = p->getParent())
        if (!p->isVisible()) return false;
    // itemForTouch walks the children backwards to find the topmost, which needs them in drawing
    // order.
    sortAllChildren();
    selectedItem_ = itemForTouch(touch);
    if (!selectedItem_) return false;
    selectedItem_->selected();
    trackedTouch_ = touch->getId();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (touch->getId() != trackedTouch_) return;
    MenuItem* current = itemForTouch(touch);
    if (current == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = current;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    if (touch->getId() != trackedTouch_) return;
    // All tracking state is cleared before activate, as the call-back may remove the item or this
    // menu; no member is used after it.
    trackedTouch_ = -1;
    MenuItem* item = selectedItem_;
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    // Lifting the finger off the item (even without a move in between) does not activate it.
    if (itemForTouch(touch) == item) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    if (touch->getId() != trackedTouch_) return;
    trackedTouch_ = -1;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

} // namespace nest
