// A picture menu item made from picture files found by bare name.
#pragma once

#include <string>

#include "nest/ui/MenuItemSprite.h"

namespace nest {

class MenuItemImage : public MenuItemSprite {
public:
    // Null (the lookup logs the name) if the normal picture cannot be loaded; an empty name for
    // the pressed or disabled picture means none.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, Callback callback);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile, Callback callback) {
        return create(normalFile, selectedFile, "", std::move(callback));
    }
    const char* getDescription() const override { return "MenuItemImage"; }

protected:
    MenuItemImage() = default;
};

} // namespace nest
