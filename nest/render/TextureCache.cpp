// Decodes pictures with stb_image (premultiplying alpha) or reads only their size when headless.
#include "nest/render/TextureCache.h"

#include <vector>

#include "nest/base/Log.h"
#include "nest/io/FileUtils.h"
#include "nest/render/Renderer.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace nest {

// Backend handles are destroyed by the cache, which owns every texture.
Texture::~Texture() = default;

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    removeAllTextures();
    renderer_ = renderer;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) return nullptr; // the lookup already logged the name
    if (auto it = textures_.find(path); it != textures_.end()) return it->second.get();

    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    int w = 0, h = 0, channels = 0;
    uint32_t handle = 0;
    if (renderer_ && renderer_->wantsPixels()) {
        stbi_uc* pixels = bytes.empty() ? nullptr
            : stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
        if (!pixels) {
            log("cannot decode picture \"%s\": %s", fileName.c_str(), stbi_failure_reason());
            return nullptr;
        }
        for (int i = 0; i < w * h; ++i) {
            stbi_uc* p = pixels + i * 4;
            unsigned a = p[3];
            p[0] = stbi_uc((p[0] * a + 127) / 255);
            p[1] = stbi_uc((p[1] * a + 127) / 255);
            p[2] = stbi_uc((p[2] * a + 127) / 255);
        }
        handle = renderer_->createTexture(w, h, pixels);
        stbi_image_free(pixels);
    } else if (bytes.empty() ||
               !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) || w <= 0 ||
               h <= 0) {
        log("cannot decode picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    auto* texture = new Texture(path, w, h, handle);
    textures_[path] = texture;
    texture->release(); // the cache's RefPtr holds it
    return texture;
}

Texture* TextureCache::addPixels(const std::string& key, int width, int height, const uint8_t* rgba) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    uint32_t handle = (renderer_ && renderer_->wantsPixels()) ? renderer_->createTexture(width, height, rgba) : 0;
    auto* texture = new Texture(key, width, height, handle);
    textures_[key] = texture;
    texture->release();
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() {
    if (renderer_) {
        for (auto& [key, texture] : textures_)
            if (texture->getHandle()) renderer_->destroyTexture(texture->getHandle());
    }
    textures_.clear();
}

} // namespace nest
