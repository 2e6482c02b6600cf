// A container of menu items that handles their touches: a touch that begins on an enabled,
// shown item is claimed and swallowed; the item under the finger is selected; lifting the
// finger on it activates it. Hidden or disabled items are ignored.
#pragma once

#include <initializer_list>

#include "nest/base/RefPtr.h"
#include "nest/input/EventListener.h"
#include "nest/scene/Layer.h"
#include "nest/ui/MenuItem.h"

namespace nest {

class Menu : public Layer {
public:
    // Items keep their positions, relative to the menu's origin. The menu starts at the
    // centre of the canvas and covers it.
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const Vector<MenuItem>& items);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item a finger is on now, or null.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void removeChild(Node* child, bool cleanup = true) override;
    const char* getDescription() const override { return "Menu"; }

protected:
    Menu() = default;
    bool initWithItems(const Vector<MenuItem>& items);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    MenuItem* itemForTouch(const Touch* touch) const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    MenuItem* selectedItem_ = nullptr; // a child of this menu, not owned
    int trackedTouch_ = -1;
    bool enabled_ = true;
};

} // namespace nest
