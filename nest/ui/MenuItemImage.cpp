// Picture items from files.
#include "nest/ui/MenuItemImage.h"

#include "nest/base/Create.h"
#include "nest/scene/Sprite.h"

namespace nest {

// Loads up to three pictures and passes them on as an item's states. A normal picture that fails
// ends creation before the item is allocated, while a failed pressed or disabled one only leaves
// its slot null.
MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) return nullptr;
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    Sprite* disabled = disabledFile.empty() ? nullptr : Sprite::create(disabledFile);
    auto* item = new MenuItemImage();
    return nest::autoreleaseIfInitialised(item, item->initWithImages(normal, selected, disabled, std::move(callback)));
}

} // namespace nest
