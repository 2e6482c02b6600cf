// Pictures by full path, loaded once. Headless renderers only learn the size.
#pragma once

#include <string>
#include <unordered_map>

#include "nest/base/RefPtr.h"
#include "nest/render/Texture.h"

namespace nest {

class Renderer;

class TextureCache {
public:
    static TextureCache& getInstance();

    // The renderer that receives decoded pixels; null means size only.
    void setRenderer(Renderer* renderer);
    // Finds the file by bare name through the search paths (or takes a full path) and loads it.
    // Null, with a log line naming the file, if it cannot be found or decoded.
    Texture* addImage(const std::string& fileName);
    // A texture made from pixels the caller already has (text, generated shapes), cached by key.
    Texture* addPixels(const std::string& key, int width, int height, const uint8_t* premultipliedRgba);
    Texture* getTextureForKey(const std::string& key) const;
    void removeAllTextures();

private:
    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace nest
