// Loading, atlas packing, uploads within a time budget and eviction to a memory budget.
#include "nest/render/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/io/FileUtils.h"
#include "nest/render/DecodeWorker.h"
#include "nest/render/PictureDecoder.h"
#include "nest/render/Renderer.h"

namespace nest {

namespace {
// Copies of the edge pixels around each packed picture, so filtering at its edges never picks
// up a neighbour.
constexpr int kAtlasBorder = 2;
// An opaque white block in each page's corner, for plain colour drawn in the page's batch.
constexpr int kWhiteSide = 4;
constexpr long kAheadInFlight = 3;
constexpr size_t kFoldersAhead = 2;
// A picture's size is read on the main thread: from its first bytes (where a PNG's and most
// JPEGs' sizes are), else from more of it, else from the whole file.
constexpr size_t kHeaderBytes[] = {size_t(4) << 10, size_t(64) << 10, SIZE_MAX};
constexpr int kStripRows = 64; // rows of a large picture uploaded at a time
// Decoded pixels waiting for their upload, at most (a few large pictures): the worker stays
// this little ahead of the uploads, which go at a megabyte or more a frame, and several during
// a fade.
constexpr size_t kDecodeLead = size_t(4) << 20;
constexpr size_t kPageBytes = size_t(TextureCache::kAtlasPageSize) * TextureCache::kAtlasPageSize * 4;
bool pictureUnused(const Texture* t) { return t->getReferenceCount() == 1 && !t->isLoading(); }
} // namespace

struct TextureCache::Loading {
    std::shared_ptr<DecodeWorker::Job> job;
    int rowsUploaded = 0; // large pictures go up in strips over several frames
    bool inAtlas = false;
    bool ahead = false; // loaded before anyone asked for it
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
    remakeAtlas(renderer, pageLimit_);
}

void TextureCache::setAtlasPageLimit(int pages) { remakeAtlas(renderer_, std::max(pages, 0)); }

void TextureCache::remakeAtlas(Renderer* renderer, int pages) {
    removeAllTextures();
    if (renderer_ && atlas_) renderer_->destroyTexture(atlas_);
    atlas_ = 0;
    pageLimit_ = pages;
    remakeAtlasTexture(renderer);
}

void TextureCache::remakeAtlasTexture(Renderer* renderer) {
    renderer_ = renderer;
    // Made once, up front (behind the loading screen): a large allocation, which later would
    // stall a frame.
    if (renderer_ && renderer_->wantsPixels() && pageLimit_ > 0)
        atlas_ = renderer_->createTextureLayers(kAtlasPageSize, kAtlasPageSize, pageLimit_);
    freeEveryLayer();
    if (!atlas_) return;
    // Every page's white block goes in now: a driver may back the texture only once it is
    // written to, and that should happen here rather than in the middle of a scene switch.
    std::vector<uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
    for (int layer = 0; layer < pageLimit_; ++layer)
        renderer_->updateTexture(atlas_, layer, 0, 0, kWhiteSide, kWhiteSide, white.data());
    notePeak();
}

void TextureCache::reloadForNewContext(Renderer* renderer) {
    // The old context's textures are gone with it: nothing is destroyed, everything is made anew.
    if (worker_) worker_->cancelAll();
    for (auto& [texture, loading] : loading_) texture->setState(Texture::State::Failed);
    loading_.clear();
    decoded_.clear();
    pages_.clear();
    newestPage_ = SIZE_MAX;
    atlas_ = 0;
    renderer_ = nullptr;
    std::vector<std::string> unused;
    for (const auto& [key, texture] : textures_)
        if (texture->getReferenceCount() == 1) unused.push_back(key);
    forget(unused);
    remakeAtlasTexture(renderer);
    if (!renderer_ || !renderer_->wantsPixels()) return;
    for (auto& [key, held] : textures_) {
        Texture* texture = held.get();
        texture->resetPlacement();
        auto job = std::make_shared<DecodeWorker::Job>();
        job->name = key;
        if (auto maker = makers_.find(key); maker != makers_.end()) {
            job->makePixels = maker->second;
            job->width = texture->getPixelsWide();
            job->height = texture->getPixelsHigh();
        } else {
            job->path = texture->getPath();
        }
        startLoading(texture, std::move(job), false);
    }
    trace("textures-reloaded %zu", textures_.size());
}

void TextureCache::freeEveryLayer() {
    freeLayers_.clear();
    if (atlas_)
        for (int layer = pageLimit_ - 1; layer >= 0; --layer) freeLayers_.push_back(layer);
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
    return load(path, fileName, false);
}

std::vector<RefPtr<Texture>> TextureCache::addImages(const std::vector<std::string>& fileNames) {
    std::vector<RefPtr<Texture>> held;
    for (const std::string& name : fileNames)
        if (Texture* texture = addImage(name)) held.emplace_back(texture);
    return held;
}

void TextureCache::prefetch(const std::vector<std::string>& fileNames) {
    for (auto name = fileNames.rbegin(); name != fileNames.rend(); ++name) {
        std::string path = FileUtils::getInstance().fullPathForFilename(*name);
        if (!path.empty() && !textures_.count(path)) filesAhead_.push_front(std::move(path));
    }
}

Texture* TextureCache::load(const std::string& path, const std::string& name, bool ahead) {
    // The header is enough for the size; the worker reads the whole file when it decodes it.
    int w = 0, h = 0;
    bool found = false;
    for (size_t limit : kHeaderBytes) {
        std::vector<uint8_t> bytes = readFileBytes(path, limit);
        found = readPictureSize(bytes, w, h);
        if (found || bytes.size() < limit) break; // the whole file is read
    }
    if (!found) {
        if (!ahead) log("cannot decode picture \"%s\"", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture(path, w, h, 0);
    if (renderer_ && renderer_->wantsPixels()) {
        auto job = std::make_shared<DecodeWorker::Job>();
        job->name = name;
        job->path = path;
        if (!startLoading(texture, job, ahead)) {
            texture->release();
            return nullptr; // only pictures for the atlas are loaded before they are asked for
        }
        // The rest of a folder's small pictures are likely to be wanted soon (a room keeps its
        // pictures together): they are loaded ahead, a few each frame, behind what is asked for.
        const std::string folder = std::filesystem::path(path).parent_path().string();
        if (!ahead && foldersSeen_.insert(folder).second) {
            // Only the newest folders: those of a scene long gone are not worth it any more.
            if (foldersToRead_.size() == kFoldersAhead) foldersToRead_.pop_front();
            foldersToRead_.push_back(folder);
        }
    }
    return insert(path, texture);
}

bool TextureCache::startLoading(Texture* texture, std::shared_ptr<DecodeWorker::Job> job, bool ahead) {
    size_t pageIndex = 0;
    AtlasPage::Region region;
    // Loading ahead pushes out no picture in use: it fills the newest page, a free one, or one
    // whose pictures nobody uses.
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    const bool inAtlas = placeInAtlas(w, h, pageIndex, region, !ahead || hasRoomForAPage());
    if (ahead && !inAtlas) return false;
    auto loading = std::make_unique<Loading>();
    job->owner = texture;
    job->border = inAtlas ? kAtlasBorder : 0;
    // A picture of its own without alpha (a background) waits for its upload as RGB, a quarter
    // less memory; its strips are widened to RGBA as they go up.
    job->layout = inAtlas ? PixelLayout::Rgba : PixelLayout::RgbIfNoAlpha;
    loading->job = std::move(job);
    loading->inAtlas = inAtlas;
    loading->ahead = ahead;
    loading->page = pageIndex;
    loading->region = region;
    if (inAtlas) placeOnPage(texture, *pages_[pageIndex], region);
    texture->setState(Texture::State::Loading);
    if (!worker_) {
        worker_ = std::make_unique<DecodeWorker>();
        worker_->setLeadLimit(kDecodeLead);
    }
    worker_->submit(loading->job, ahead);
    loading_[texture] = std::move(loading);
    loadedSinceAllIn_ = true;
    return true;
}

void TextureCache::placeOnPage(Texture* texture, Page& page, const AtlasPage::Region& region) {
    page.members.push_back(texture);
    setRegion(texture, page.layer >= 0 ? page.layer : 0, region);
}

void TextureCache::setRegion(Texture* texture, int layer, const AtlasPage::Region& region) {
    const float side = float(kAtlasPageSize);
    const float x = float(region.x + kAtlasBorder), y = float(region.y + kAtlasBorder);
    const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
    texture->setAtlasRegion(x / side, y / side, (x + w) / side, (y + h) / side, kWhiteSide / 2.0f / side,
                            kWhiteSide / 2.0f / side);
    texture->setLayer(layer);
}

bool TextureCache::pageUnused(const Page& page) {
    return std::all_of(page.members.begin(), page.members.end(), pictureUnused);
}

bool TextureCache::hasRoomForAPage() const {
    // Layers to be had: free ones, and those of pages whose pictures nobody uses; pages still
    // waiting for a layer take theirs first.
    size_t layers = freeLayers_.size(), waiting = 0;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]) continue;
        if (pages_[i]->layer < 0) ++waiting;
        else if (pageUnused(*pages_[i])) ++layers;
    }
    return layers > waiting;
}

bool TextureCache::placeInAtlas(int w, int h, size_t& pageIndex, AtlasPage::Region& region, bool mayOpenPage) {
    // Anything that fits goes on a page; only larger pictures get a texture of their own.
    const int limit = kAtlasPageSize - 2 * kAtlasBorder;
    if (!atlas_ || w > limit || h > limit) return false;
    const int pw = w + 2 * kAtlasBorder, ph = h + 2 * kAtlasBorder;
    // Pictures go into the newest page while it has room: a scene's pictures are asked for
    // together, so they end up together, and its sprites draw in few batches.
    if (newestPage_ < pages_.size() && pages_[newestPage_]) {
        if (auto r = pages_[newestPage_]->space.allocate(pw, ph)) {
            pageIndex = newestPage_;
            region = *r;
            return true;
        }
    }
    if (!mayOpenPage) return false;
    // The page takes its layer when its first picture is uploaded, between frames.
    auto page = std::make_unique<Page>();
    page->space.allocate(kWhiteSide, kWhiteSide); // the white block, at (0, 0)
    auto r = page->space.allocate(pw, ph);
    if (!r) return false;
    region = *r;
    auto freeSlot = std::find(pages_.begin(), pages_.end(), nullptr);
    if (freeSlot != pages_.end()) {
        *freeSlot = std::move(page);
        pageIndex = size_t(freeSlot - pages_.begin());
    } else {
        pages_.push_back(std::move(page));
        pageIndex = pages_.size() - 1;
    }
    newestPage_ = pageIndex;
    return true;
}

int TextureCache::takeUnusedPageLayer() {
    size_t best = SIZE_MAX;
    uint64_t bestUse = UINT64_MAX;
    for (size_t i = 0; i < pages_.size(); ++i) {
        // The newest page too: if nobody uses its pictures (those loaded ahead, say), the next
        // picture simply opens a page of its own.
        if (!pages_[i] || pages_[i]->layer < 0 || !pageUnused(*pages_[i])) continue;
        uint64_t last = 0;
        for (Texture* t : pages_[i]->members) last = std::max(last, lastUse_[t]);
        if (last < bestUse) best = i, bestUse = last;
    }
    if (best == SIZE_MAX) return -1;
    const int layer = pages_[best]->layer;
    pages_[best]->layer = -1; // handed on
    std::vector<std::string> gone;
    dropPage(best, gone);
    forget(gone);
    return layer;
}

uint32_t TextureCache::takeUnusedTexture(int w, int h) {
    const std::string* best = nullptr;
    uint64_t bestUse = UINT64_MAX;
    for (const auto& [key, t] : textures_) {
        if (!t->ownsHandle() || t->isInAtlas() || t->getPixelsWide() != w || t->getPixelsHigh() != h ||
            !pictureUnused(t.get()))
            continue;
        if (uint64_t use = lastUse_[t.get()]; use < bestUse) best = &key, bestUse = use;
    }
    if (!best) return 0;
    uint32_t handle = textures_[*best]->getHandle();
    forget({*best});
    return handle;
}

void TextureCache::dropPage(size_t index, std::vector<std::string>& gone) {
    Page& page = *pages_[index];
    if (page.layer >= 0) freeLayers_.push_back(page.layer);
    for (Texture* t : page.members) gone.push_back(t->getPath());
    pages_[index].reset();
    if (newestPage_ == index) newestPage_ = SIZE_MAX;
}

void TextureCache::dropIfEmpty(size_t index) {
    if (!pages_[index] || !pages_[index]->members.empty() || pages_[index]->layer >= 0) return;
    std::vector<std::string> none;
    dropPage(index, none);
}

void TextureCache::forget(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        auto it = textures_.find(key);
        if (it == textures_.end()) continue;
        lastUse_.erase(it->second.get());
        textures_.erase(it);
        makers_.erase(key);
    }
}

namespace {
struct PixelRect {
    int x, y, w, h;
    bool overlaps(const PixelRect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

// The region of a picture on its page, border included.
PixelRect regionOf(const Texture* t, int border, int pageSize) {
    return {int(std::lround(t->atlasU0() * float(pageSize))) - border,
            int(std::lround(t->atlasV0() * float(pageSize))) - border, t->getPixelsWide() + 2 * border,
            t->getPixelsHigh() + 2 * border};
}

// The highest, then leftmost, place for a w x h rectangle on a page that touches none of `taken`
// (the places worth trying are the page's corner and the right and lower edges of what is taken).
std::optional<PixelRect> findPlace(const std::vector<PixelRect>& taken, int w, int h, int pageSize) {
    std::vector<int> xs{0}, ys{0};
    for (const PixelRect& r : taken) xs.push_back(r.x + r.w), ys.push_back(r.y + r.h);
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (int y : ys)
        for (int x : xs) {
            PixelRect place{x, y, w, h};
            if (x + w > pageSize || y + h > pageSize) continue;
            if (std::none_of(taken.begin(), taken.end(), [&](const PixelRect& r) { return r.overlaps(place); }))
                return place;
        }
    return std::nullopt;
}
} // namespace

int TextureCache::emptyAPage() {
    // Pages with a layer, not the newest (its shelves still hand out room), least room in use
    // first. Each in turn whose pictures in use may move (none of them still loading) offers to
    // give up its layer, until its pictures fit beside those of the others.
    std::vector<std::pair<size_t, size_t>> candidates; // (room in use, page index)
    std::vector<bool> loading(pages_.size(), false);
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i] || pages_[i]->layer < 0 || i == newestPage_) continue;
        size_t area = 0;
        for (const Texture* t : pages_[i]->members) {
            if (pictureUnused(t)) continue;
            loading[i] = loading[i] || t->isLoading();
            const PixelRect r = regionOf(t, kAtlasBorder, kAtlasPageSize);
            area += size_t(r.w) * size_t(r.h);
        }
        candidates.emplace_back(area, i);
    }
    if (candidates.size() < 2) return -1;
    std::sort(candidates.begin(), candidates.end());
    for (size_t d = 0; d < candidates.size(); ++d) {
        if (loading[candidates[d].second]) continue;
        Page& gone = *pages_[candidates[d].second];
        std::vector<Texture*> moving;
        for (Texture* t : gone.members)
            if (!pictureUnused(t)) moving.push_back(t);
        std::sort(moving.begin(), moving.end(),
                  [](const Texture* a, const Texture* b) { return a->getPixelsHigh() > b->getPixelsHigh(); });
        // Each picture goes into the room between those in use on the first other page where it
        // fits; those stay where they are.
        std::vector<std::vector<PixelRect>> taken(candidates.size());
        for (size_t c = 0; c < candidates.size(); ++c) {
            if (c == d) continue;
            taken[c].push_back({0, 0, kWhiteSide, kWhiteSide});
            for (const Texture* t : pages_[candidates[c].second]->members)
                if (!pictureUnused(t)) taken[c].push_back(regionOf(t, kAtlasBorder, kAtlasPageSize));
        }
        std::vector<std::pair<size_t, PixelRect>> to; // (candidate, place)
        for (size_t m = 0; m < moving.size() && to.size() == m; ++m) {
            const PixelRect from = regionOf(moving[m], kAtlasBorder, kAtlasPageSize);
            for (size_t c = 0; c < candidates.size(); ++c) {
                if (c == d) continue;
                if (auto place = findPlace(taken[c], from.w, from.h, kAtlasPageSize)) {
                    taken[c].push_back(*place);
                    to.emplace_back(c, *place);
                    break;
                }
            }
        }
        if (to.size() < moving.size()) continue;
        for (size_t k = 0; k < moving.size(); ++k) {
            const PixelRect from = regionOf(moving[k], kAtlasBorder, kAtlasPageSize);
            const int layer = pages_[candidates[to[k].first].second]->layer;
            renderer_->copyTexture(atlas_, gone.layer, from.x, from.y, from.w, from.h, atlas_, layer, to[k].second.x,
                                   to[k].second.y);
        }
        // The other pictures of the pages written to, and of the page emptied, are forgotten (their
        // places may be taken now). A page written to takes no more pictures: it is not the
        // newest, and its shelves no longer say where the room is.
        std::vector<bool> written(candidates.size(), false);
        written[d] = true;
        for (const auto& [c, place] : to) written[c] = true;
        std::vector<std::string> forgotten;
        for (size_t c = 0; c < candidates.size(); ++c) {
            if (!written[c]) continue;
            Page& page = *pages_[candidates[c].second];
            for (Texture* t : page.members)
                if (pictureUnused(t)) forgotten.push_back(t->getPath());
            page.members.erase(std::remove_if(page.members.begin(), page.members.end(), pictureUnused),
                               page.members.end());
            if (c != d) page.space = AtlasPage(0, 0);
        }
        for (size_t k = 0; k < moving.size(); ++k) {
            Page& keep = *pages_[candidates[to[k].first].second];
            keep.members.push_back(moving[k]);
            setRegion(moving[k], keep.layer, AtlasPage::Region{to[k].second.x, to[k].second.y});
        }
        const int freed = gone.layer;
        gone.members.clear();
        gone.layer = -1; // handed to the caller
        dropPage(candidates[d].second, forgotten);
        forget(forgotten);
        return freed;
    }
    return -1;
}

bool TextureCache::givePageALayer(Page& page) {
    if (page.layer >= 0) return true;
    if (!freeLayers_.empty()) {
        page.layer = freeLayers_.back();
        freeLayers_.pop_back();
    } else {
        page.layer = takeUnusedPageLayer();
        if (page.layer < 0) page.layer = emptyAPage();
        if (page.layer < 0) return false;
    }
    for (Texture* t : page.members) t->setLayer(page.layer);
    return true; // the layer's white block was written with the atlas texture and stays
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
    if (loading.inAtlas && !givePageALayer(*pages_[loading.page])) {
        // Every page holds a picture in use: this one gets a texture of its own, framed as on
        // a page.
        Page& page = *pages_[loading.page];
        page.members.erase(std::remove(page.members.begin(), page.members.end(), texture), page.members.end());
        dropIfEmpty(loading.page);
        loading.inAtlas = false;
        const int side = 2 * picture.border;
        makeRoomFor(size_t(picture.width + side) * size_t(picture.height + side) * 4);
        uint32_t handle = renderer_->createTexture(picture.width + side, picture.height + side, nullptr);
        if (!handle) {
            texture->setState(Texture::State::Failed);
            return true;
        }
        texture->setOwnFramedHandle(handle, picture.border);
    }
    if (loading.inAtlas) {
        texture->setHandle(atlas_);
        x = loading.region.x;
        y = loading.region.y;
    } else if (!texture->getHandle()) {
        // An unused picture of the same size gives up its texture: that costs one picture a
        // decode later, in the background, where a new texture costs this frame an allocation.
        uint32_t handle = takeUnusedTexture(picture.width, picture.height);
        if (!handle) {
            makeRoomFor(size_t(picture.width) * size_t(picture.height) * 4);
            handle = renderer_->createTexture(picture.width, picture.height, nullptr);
        }
        if (!handle) {
            texture->setState(Texture::State::Failed);
            return true;
        }
        texture->setHandle(handle);
    }
    // Strips of rows, until the deadline has passed (one strip at least).
    const int w = picture.width + 2 * picture.border, h = picture.height + 2 * picture.border;
    const size_t rowBytes = size_t(w) * size_t(picture.channels);
    do {
        int rows = std::min(kStripRows, h - loading.rowsUploaded);
        const uint8_t* strip = picture.pixels.data() + size_t(loading.rowsUploaded) * rowBytes;
        if (picture.channels == 3) {
            strip_.resize(size_t(w) * size_t(rows) * 4);
            rgbToRgba(strip, strip_.data(), size_t(w) * size_t(rows));
            strip = strip_.data();
        }
        renderer_->updateTexture(texture->getHandle(), texture->getLayer(), x, y + loading.rowsUploaded, w, rows,
                                 strip);
        loading.rowsUploaded += rows;
    } while (loading.rowsUploaded < h && std::chrono::steady_clock::now() < deadline);
    if (loading.rowsUploaded < h) return false;
    texture->setOpaque(picture.opaque);
    texture->setState(Texture::State::Ready);
    notePeak();
    return true;
}

void TextureCache::finishLoading(Texture* texture) {
    const auto start = std::chrono::steady_clock::now();
    finish(texture);
    onTheSpotMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void TextureCache::finish(Texture* texture) {
    auto it = loading_.find(texture);
    if (it == loading_.end()) return;
    // Noted for diagnostics; a few at most, as nobody may be taking them.
    if (!worker_->complete(it->second->job) && decodeWaits_.size() < 32) decodeWaits_.push_back(it->second->job->name);
    std::unique_ptr<Loading> loading = std::move(it->second);
    loading_.erase(it);
    // The decoded pixels go as soon as they are uploaded: the worker's lead counts every job
    // still held.
    decoded_.erase(std::remove(decoded_.begin(), decoded_.end(), loading->job), decoded_.end());
    upload(texture, *loading, std::chrono::steady_clock::time_point::max());
}

bool TextureCache::isDecoded(const Texture* texture) {
    auto it = loading_.find(const_cast<Texture*>(texture));
    return it != loading_.end() && worker_->isDone(it->second->job);
}

size_t TextureCache::getDecodedBytesWaiting() const {
    size_t bytes = 0;
    for (const auto& job : decoded_) bytes += job->resultBytes;
    return bytes;
}

void TextureCache::finishAll() {
    while (!loading_.empty()) finish(loading_.begin()->first);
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
    if (loading_.empty()) {
        decoded_.clear();
        std::vector<uint8_t>().swap(strip_);
    }
    loadAhead(uploadBudgetMs / 2);
    trimToBudget();
    if (loadedSinceAllIn_ && loading_.empty()) {
        loadedSinceAllIn_ = false;
        if (whenAllIn_) whenAllIn_();
    }
}

void TextureCache::loadAhead(double budgetMs) {
    if (!renderer_ || !renderer_->wantsPixels() || !atlas_) return;
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double, std::milli>(budgetMs));
    if (filesAhead_.empty() && !foldersToRead_.empty()) {
        std::error_code ec;
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(foldersToRead_.front(), ec)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file(ec) && (ext == ".png" || ext == ".jpg" || ext == ".jpeg"))
                files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
        filesAhead_.assign(files.begin(), files.end());
        foldersToRead_.pop_front();
        return; // one folder listing is this frame's share
    }
    // A few at a time, so decoded pictures never pile up waiting for their upload.
    auto inFlight = [&] {
        return std::count_if(loading_.begin(), loading_.end(), [](const auto& l) { return l.second->ahead; });
    };
    while (!filesAhead_.empty() && Clock::now() < end && inFlight() < kAheadInFlight) {
        std::string path = std::move(filesAhead_.front());
        filesAhead_.pop_front();
        if (textures_.count(path)) continue;
        load(path, std::filesystem::path(path).filename().string(), true);
    }
}

size_t TextureCache::getResidentBytes() const {
    size_t bytes = atlas_ ? size_t(pageLimit_) * kPageBytes : 0;
    for (const auto& [key, texture] : textures_) bytes += texture->getOwnBytes();
    return bytes;
}

size_t TextureCache::getAtlasPageCount() const {
    return size_t(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

std::string TextureCache::describePages() const {
    std::string out;
    for (const auto& page : pages_) {
        if (!page) continue;
        size_t inUse = 0;
        std::set<std::string> folders;
        for (const Texture* t : page->members) {
            inUse += !pictureUnused(t);
            folders.insert(std::filesystem::path(t->getPath()).parent_path().filename().string());
        }
        out += "page " + std::to_string(page->layer) + ": " + std::to_string(page->members.size()) + " pictures, " +
               std::to_string(inUse) + " in use, from";
        for (const std::string& f : folders) out += " " + f;
        out += "\n";
    }
    return out;
}

void TextureCache::notePeak() { peak_ = std::max(peak_, getResidentBytes()); }

void TextureCache::trimToBudget() { makeRoomFor(0); }

void TextureCache::makeRoomFor(size_t bytes) {
    size_t resident = getResidentBytes() + bytes;
    if (resident <= budget_) return;
    // Only the cache holds an unused texture.
    std::vector<std::pair<uint64_t, const std::string*>> candidates;
    for (const auto& [key, texture] : textures_)
        if (texture->ownsHandle() && pictureUnused(texture.get())) candidates.emplace_back(lastUse_[texture.get()], &key);
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::string> gone;
    for (const auto& [lastUse, key] : candidates) {
        if (resident <= budget_) break;
        Texture* t = textures_[*key].get();
        resident -= t->getOwnBytes();
        renderer_->destroyTexture(t->getHandle());
        t->setHandle(0);
        gone.push_back(*key);
    }
    forget(gone);
}

Texture* TextureCache::addPixels(const std::string& key, int width, int height, const uint8_t* rgba) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        touch(it->second.get());
        return it->second.get();
    }
    if (rgba && renderer_ && renderer_->wantsPixels())
        makers_[key] = [pixels = std::vector<uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4)] { return pixels; };
    auto* texture = new Texture(key, width, height, 0);
    size_t pageIndex = SIZE_MAX;
    AtlasPage::Region region;
    if (placeInAtlas(width, height, pageIndex, region) && givePageALayer(*pages_[pageIndex])) {
        placeOnPage(texture, *pages_[pageIndex], region);
        texture->setHandle(atlas_);
        PixelBuffer framed = frameWithEdgeCopies(rgba, width, height, kAtlasBorder);
        if (!framed.empty())
            renderer_->updateTexture(atlas_, texture->getLayer(), region.x, region.y, width + 2 * kAtlasBorder,
                                     height + 2 * kAtlasBorder, framed.data());
    } else if (renderer_ && renderer_->wantsPixels()) {
        if (pageIndex < pages_.size()) dropIfEmpty(pageIndex); // placed, but no layer to be had
        makeRoomFor(size_t(width) * size_t(height) * 4);
        texture->setHandle(renderer_->createTexture(width, height, rgba));
    }
    insert(key, texture);
    notePeak();
    return texture;
}

Texture* TextureCache::addPixelsMadeLater(const std::string& key, int width, int height,
                                          std::function<std::vector<uint8_t>()> make) {
    if (auto it = textures_.find(key); it != textures_.end()) {
        touch(it->second.get());
        return it->second.get();
    }
    makers_[key] = make;
    auto* texture = new Texture(key, width, height, 0);
    if (renderer_ && renderer_->wantsPixels()) {
        auto job = std::make_shared<DecodeWorker::Job>();
        job->name = key;
        job->makePixels = make;
        job->width = width;
        job->height = height;
        startLoading(texture, std::move(job), false);
    }
    return insert(key, texture);
}

void TextureCache::reserveTexture(int w, int h) {
    if (!renderer_ || !renderer_->wantsPixels() || w <= 0 || h <= 0) return;
    const int limit = kAtlasPageSize - 2 * kAtlasBorder;
    const std::string key = "reserved texture " + std::to_string(w) + "x" + std::to_string(h);
    if ((w <= limit && h <= limit) || textures_.count(key)) return;
    makeRoomFor(size_t(w) * size_t(h) * 4);
    if (uint32_t handle = renderer_->createTexture(w, h, nullptr)) {
        insert(key, new Texture(key, w, h, handle)); // held by the cache alone: unused
        notePeak();
    }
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
    loadedSinceAllIn_ = false; // dropped, not come in
    if (renderer_)
        for (auto& [key, texture] : textures_)
            if (texture->ownsHandle()) renderer_->destroyTexture(texture->getHandle());
    pages_.clear();
    freeEveryLayer();
    newestPage_ = SIZE_MAX;
    foldersSeen_.clear();
    foldersToRead_.clear();
    filesAhead_.clear();
    lastUse_.clear();
    textures_.clear();
    makers_.clear();
}

} // namespace nest
