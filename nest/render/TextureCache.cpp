// Loading, atlas packing, uploads within a time budget and eviction to a memory budget.
#include "nest/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "nest/base/Log.h"
#include "nest/io/FileUtils.h"
#include "nest/render/DecodeWorker.h"
#include "nest/render/PictureDecoder.h"
#include "nest/render/Renderer.h"

namespace nest {

namespace {
// Pictures up to this size share atlas pages; larger ones (backgrounds) get their own texture.
constexpr int kAtlasMaxSide = 700;
constexpr int kAtlasMaxPixels = 256 * 1024;
// Copies of the edge pixels around each packed picture, so filtering at its edges never picks
// up a neighbour.
constexpr int kAtlasBorder = 2;
constexpr int kWhiteSide = 4;
constexpr size_t kHeaderBytes = 64 * 1024;
constexpr int kStripRows = 64; // rows of a large picture uploaded at a time // an opaque white block in each page's corner, for plain colour
} // namespace

struct TextureCache::Loading {
    std::shared_ptr<DecodeWorker::Job> job;
    int rowsUploaded = 0; // large pictures go up in strips over several frames
    bool inAtlas = false;
    size_t page = 0;
    AtlasPage::Region region;
};

// Backend handles are destroyed by the cache, which owns every texture.
Texture::~Texture() = default;

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    worker_.reset(); // joins the thread before anything it might touch goes
}

void TextureCache::setRenderer(Renderer* renderer) {
    if (renderer == renderer_) return;
    removeAllTextures();
    renderer_ = renderer;
}

Texture* TextureCache::insert(const std::string& key, Texture* texture) {
    textures_[key] = texture;
    texture->release(); // the cache's RefPtr holds it
    touch(texture);
    return texture;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    std::string path = FileUtils::getInstance().fullPathForFilename(fileName);
    if (path.empty()) return nullptr; // the lookup already logged the name
    if (auto it = textures_.find(path); it != textures_.end()) {
        touch(it->second.get());
        return it->second.get();
    }

    // The header is enough for the size; the worker reads the whole file when it decodes it.
    std::vector<uint8_t> bytes = readFileBytes(path, kHeaderBytes);
    int w = 0, h = 0;
    if (!readPictureSize(bytes, w, h) && bytes.size() == kHeaderBytes) bytes = readFileBytes(path);
    if (!readPictureSize(bytes, w, h)) {
        log("cannot decode picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    auto* texture = new Texture(path, w, h, 0);
    if (renderer_ && renderer_->wantsPixels()) {
        auto loading = std::make_unique<Loading>();
        loading->job = std::make_shared<DecodeWorker::Job>();
        loading->job->name = fileName;
        loading->job->owner = texture;
        loading->job->path = path;
        std::string folder = std::filesystem::path(path).parent_path().string();
        loading->inAtlas = placeInAtlas(folder, w, h, loading->page, loading->region);
        loading->job->border = loading->inAtlas ? kAtlasBorder : 0;
        if (loading->inAtlas) {
            Page& page = *pages_[loading->page];
            page.members.push_back(texture);
            pageOf_[texture] = loading->page;
            const float pw = float(page.space.width()), ph = float(page.space.height());
            const float x = float(loading->region.x + kAtlasBorder), y = float(loading->region.y + kAtlasBorder);
            texture->setAtlasRegion(x / pw, y / ph, (x + float(w)) / pw, (y + float(h)) / ph,
                                    kWhiteSide / 2.0f / pw, kWhiteSide / 2.0f / ph);
            texture->setHandle(page.handle);
        }
        texture->setState(Texture::State::Loading);
        if (!worker_) worker_ = std::make_unique<DecodeWorker>();
        worker_->submit(loading->job);
        loading_[texture] = std::move(loading);
    }
    return insert(path, texture);
}

bool TextureCache::placeInAtlas(const std::string& folder, int w, int h, size_t& pageIndex, AtlasPage::Region& region) {
    if (w > kAtlasMaxSide || h > kAtlasMaxSide || w * h > kAtlasMaxPixels) return false;
    const int pw = w + 2 * kAtlasBorder, ph = h + 2 * kAtlasBorder;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i] || pages_[i]->folder != folder) continue;
        if (auto r = pages_[i]->space.allocate(pw, ph)) {
            pageIndex = i;
            region = *r;
            return true;
        }
    }
    auto page = std::make_unique<Page>();
    page->folder = folder;
    page->handle = renderer_->createTexture(kAtlasPageSize, kAtlasPageSize, nullptr);
    if (!page->handle) return false;
    auto white = page->space.allocate(kWhiteSide, kWhiteSide);
    std::vector<uint8_t> whitePixels(kWhiteSide * kWhiteSide * 4, 255);
    renderer_->updateTexture(page->handle, white->x, white->y, kWhiteSide, kWhiteSide, whitePixels.data());
    auto r = page->space.allocate(pw, ph);
    if (!r) {
        renderer_->destroyTexture(page->handle);
        return false;
    }
    region = *r;
    auto freeSlot = std::find(pages_.begin(), pages_.end(), nullptr);
    if (freeSlot != pages_.end()) {
        *freeSlot = std::move(page);
        pageIndex = size_t(freeSlot - pages_.begin());
    } else {
        pages_.push_back(std::move(page));
        pageIndex = pages_.size() - 1;
    }
    notePeak();
    return true;
}

bool TextureCache::upload(Texture* texture, Loading& loading, std::chrono::steady_clock::time_point deadline) {
    DecodedPicture& picture = loading.job->result;
    if (!picture.error.empty() || picture.width != texture->getPixelsWide() ||
        picture.height != texture->getPixelsHigh()) {
        log("cannot decode picture \"%s\": %s", loading.job->name.c_str(),
            picture.error.empty() ? "its size changed" : picture.error.c_str());
        texture->setState(Texture::State::Failed);
        return true;
    }
    int x = 0, y = 0;
    if (loading.inAtlas) {
        x = loading.region.x;
        y = loading.region.y;
    } else if (!texture->getHandle()) {
        uint32_t handle = renderer_->createTexture(picture.width, picture.height, nullptr);
        if (!handle) {
            texture->setState(Texture::State::Failed);
            return true;
        }
        texture->setHandle(handle);
    }
    // Strips of rows, until the deadline has passed (one strip at least).
    const int w = picture.width + 2 * picture.border, h = picture.height + 2 * picture.border;
    do {
        int rows = std::min(kStripRows, h - loading.rowsUploaded);
        renderer_->updateTexture(texture->getHandle(), x, y + loading.rowsUploaded, w, rows,
                                 picture.rgba.data() + size_t(loading.rowsUploaded) * size_t(w) * 4);
        loading.rowsUploaded += rows;
    } while (loading.rowsUploaded < h && std::chrono::steady_clock::now() < deadline);
    if (loading.rowsUploaded < h) return false;
    texture->setState(Texture::State::Ready);
    notePeak();
    return true;
}

void TextureCache::finishLoading(Texture* texture) {
    auto it = loading_.find(texture);
    if (it == loading_.end()) return;
    worker_->complete(it->second->job);
    std::unique_ptr<Loading> loading = std::move(it->second);
    loading_.erase(it);
    upload(texture, *loading, std::chrono::steady_clock::time_point::max());
}

void TextureCache::finishAll() {
    while (!loading_.empty()) finishLoading(loading_.begin()->first);
}

void TextureCache::update(double uploadBudgetMs) {
    if (worker_ && !loading_.empty()) {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        const auto budget = std::chrono::duration<double, std::milli>(uploadBudgetMs);
        for (auto& job : worker_->takeFinished()) decoded_.push_back(std::move(job));
        // In the order they were asked for (the worker keeps it); one at least, then to the budget.
        size_t next = 0, uploaded = 0;
        for (; next < decoded_.size(); ++next) {
            auto* texture = static_cast<Texture*>(decoded_[next]->owner);
            auto it = loading_.find(texture);
            if (it == loading_.end() || it->second->job != decoded_[next]) continue; // finished already
            if (uploaded > 0 && Clock::now() - start > budget) break;
            ++uploaded;
            if (!upload(texture, *it->second, start + std::chrono::duration_cast<Clock::duration>(budget)))
                break; // a large picture goes on next frame
            loading_.erase(it);
        }
        decoded_.erase(decoded_.begin(), decoded_.begin() + long(next));
    }
    if (loading_.empty()) decoded_.clear();
    trimToBudget();
}

size_t TextureCache::getResidentBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) bytes += texture->getOwnBytes();
    for (const auto& page : pages_)
        if (page) bytes += size_t(page->space.width()) * size_t(page->space.height()) * 4;
    return bytes;
}

size_t TextureCache::getAtlasPageCount() const {
    return size_t(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

void TextureCache::notePeak() { peak_ = std::max(peak_, getResidentBytes()); }

void TextureCache::trimToBudget() {
    size_t resident = getResidentBytes();
    if (resident <= budget_) return;
    // Only the cache holds an unused texture; a page can go when all of its pictures are unused.
    auto unused = [&](const Texture* t) { return t->getReferenceCount() == 1 && !t->isLoading(); };
    struct Candidate {
        uint64_t lastUse;
        const std::string* key; // a texture of its own
        size_t page;            // or a whole page
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, texture] : textures_)
        if (!texture->isInAtlas() && texture->getOwnBytes() > 0 && unused(texture.get()))
            candidates.push_back({lastUse_[texture.get()], &key, 0});
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]) continue;
        uint64_t last = 0;
        bool allUnused = true;
        for (Texture* t : pages_[i]->members) {
            allUnused = allUnused && unused(t);
            last = std::max(last, lastUse_[t]);
        }
        if (allUnused) candidates.push_back({last, nullptr, i});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUse < b.lastUse; });
    std::vector<std::string> gone;
    for (const Candidate& c : candidates) {
        if (resident <= budget_) break;
        if (c.key) {
            Texture* t = textures_[*c.key].get();
            resident -= t->getOwnBytes();
            renderer_->destroyTexture(t->getHandle());
            gone.push_back(*c.key);
        } else {
            Page& page = *pages_[c.page];
            resident -= size_t(page.space.width()) * size_t(page.space.height()) * 4;
            renderer_->destroyTexture(page.handle);
            for (Texture* t : page.members) {
                pageOf_.erase(t);
                gone.push_back(t->getPath());
            }
            pages_[c.page].reset();
        }
    }
    for (const std::string& key : gone) {
        auto it = textures_.find(key);
        if (it == textures_.end()) continue;
        lastUse_.erase(it->second.get());
        textures_.erase(it);
    }
}

Texture* TextureCache::addPixels(const std::string& key, int width, int height, const uint8_t* rgba) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        touch(it->second.get());
        return it->second.get();
    }
    uint32_t handle = (renderer_ && renderer_->wantsPixels()) ? renderer_->createTexture(width, height, rgba) : 0;
    Texture* texture = insert(key, new Texture(key, width, height, handle));
    notePeak();
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return nullptr;
    touch(it->second.get());
    return it->second.get();
}

void TextureCache::removeAllTextures() {
    if (worker_) worker_->cancelAll();
    for (auto& [texture, loading] : loading_) texture->setState(Texture::State::Failed);
    loading_.clear();
    decoded_.clear();
    if (renderer_) {
        for (auto& [key, texture] : textures_)
            if (texture->getHandle() && !texture->isInAtlas()) renderer_->destroyTexture(texture->getHandle());
        for (auto& page : pages_)
            if (page) renderer_->destroyTexture(page->handle);
    }
    pages_.clear();
    pageOf_.clear();
    lastUse_.clear();
    textures_.clear();
}

} // namespace nest
