// Menu items made of one picture: the picture as drawn, and the same picture tinted grey
// while pressed.
#pragma once

#include <functional>
#include <string>

namespace nest {
class MenuItemSprite;
class Ref;
} // namespace nest

nest::MenuItemSprite* createGreyPressedItem(const std::string& picture, std::function<void(nest::Ref*)> callback);
// Gives an existing item another picture (and its grey pressed form).
void setGreyPressedPicture(nest::MenuItemSprite* item, const std::string& picture);
