// A menu item shown by pictures: the normal one, the one while pressed, and optionally one for
// when it is disabled. Its size is the normal picture's.
#pragma once

#include "nest/ui/MenuItem.h"

namespace nest {

class MenuItemSprite : public MenuItem {
public:
    // `selected` and `disabled` may be null (the normal picture stands in). Null if `normal` is.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* getDescription() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    // Children of the item, not owned separately.
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace nest
