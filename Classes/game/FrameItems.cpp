// Picture menu items with the grey pressed look.
#include "game/FrameItems.h"

#include "nest/base/Color.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/MenuItemSprite.h"

namespace {
// Builds menu items from a single picture by making two sprites of it, one as drawn and one tinted
// grey for the pressed look. A picture that can't be loaded gives a null sprite, which both public
// functions check before they touch an item.
nest::Sprite* greySprite(const std::string& picture) {
    nest::Sprite* s = nest::Sprite::create(picture);
    if (s) s->setColor(nest::Color3B::pressedGrey());
    return s;
}
} // namespace

nest::MenuItemSprite* createGreyPressedItem(const std::string& picture, std::function<void(nest::Ref*)> callback) {
    nest::Sprite* normal = nest::Sprite::create(picture);
    nest::Sprite* pressed = greySprite(picture);
    if (!normal || !pressed) return nullptr;
    return nest::MenuItemSprite::create(normal, pressed, std::move(callback));
}

void setGreyPressedPicture(nest::MenuItemSprite* item, const std::string& picture) {
    nest::Sprite* normal = nest::Sprite::create(picture);
    nest::Sprite* pressed = greySprite(picture);
    // Both sprites are made and checked before the item is changed, so a missing picture leaves it
    // with its old pair and never with a mix.
    if (!item || !normal || !pressed) return;
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
}
