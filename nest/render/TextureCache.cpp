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
constexpr long kAheadInFlight = 3;
constexpr size_t kFoldersAhead = 2;
constexpr size_t kHeaderBytes = 64 * 1024;
constexpr int kStripRows = 64; // rows of a large picture uploaded at a time // an opaque white block in each page's corner, for plain colour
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
    removeAllTextures();
    renderer_ = renderer;
    pageTexturesMade_ = 0;
    reserving_ = renderer_ && renderer_->wantsPixels();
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

Texture* TextureCache::load(const std::string& path, const std::string& name, bool ahead) {
    // The header is enough for the size; the worker reads the whole file when it decodes it.
    std::vector<uint8_t> bytes = readFileBytes(path, kHeaderBytes);
    int w = 0, h = 0;
    if (!readPictureSize(bytes, w, h) && bytes.size() == kHeaderBytes) bytes = readFileBytes(path);
    if (!readPictureSize(bytes, w, h)) {
        if (!ahead) log("cannot decode picture \"%s\"", name.c_str());
        return nullptr;
    }
    const bool drawing = renderer_ && renderer_->wantsPixels();
    const std::string folder = std::filesystem::path(path).parent_path().string();
    size_t pageIndex = 0;
    AtlasPage::Region region;
    const bool inAtlas = drawing && placeInAtlas(w, h, pageIndex, region);
    if (ahead && !inAtlas) return nullptr; // only small pictures are loaded before they are asked for
    auto* texture = new Texture(path, w, h, 0);
    if (drawing) {
        auto loading = std::make_unique<Loading>();
        loading->job = std::make_shared<DecodeWorker::Job>();
        loading->job->name = name;
        loading->job->owner = texture;
        loading->job->path = path;
        loading->inAtlas = inAtlas;
        loading->ahead = ahead;
        loading->page = pageIndex;
        loading->region = region;
        loading->job->border = inAtlas ? kAtlasBorder : 0;
        if (inAtlas) {
            Page& page = *pages_[pageIndex];
            page.members.push_back(texture);
            const float pw = float(page.space.width()), ph = float(page.space.height());
            const float x = float(region.x + kAtlasBorder), y = float(region.y + kAtlasBorder);
            texture->setAtlasRegion(x / pw, y / ph, (x + float(w)) / pw, (y + float(h)) / ph,
                                    kWhiteSide / 2.0f / pw, kWhiteSide / 2.0f / ph);
        }
        texture->setState(Texture::State::Loading);
        if (!worker_) worker_ = std::make_unique<DecodeWorker>();
        worker_->submit(loading->job, ahead);
        loading_[texture] = std::move(loading);
        // The rest of a folder's small pictures are likely to be wanted soon (a room keeps its
        // pictures together): they are loaded ahead, a few each frame, behind what is asked for.
        if (!ahead && foldersSeen_.insert(folder).second) {
            // Only the newest folders: those of a scene long gone are not worth it any more.
            if (foldersToRead_.size() == kFoldersAhead) foldersToRead_.pop_front();
            foldersToRead_.push_back(folder);
        }
    }
    return insert(path, texture);
}

bool TextureCache::placeInAtlas(int w, int h, size_t& pageIndex, AtlasPage::Region& region) {
    if (w > kAtlasMaxSide || h > kAtlasMaxSide || w * h > kAtlasMaxPixels) return false;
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
    // The page's GL texture is made when its first picture is uploaded, between frames.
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

namespace {
bool pictureUnused(const Texture* t) { return t->getReferenceCount() == 1 && !t->isLoading(); }
constexpr size_t kPageBytes = size_t(TextureCache::kAtlasPageSize) * TextureCache::kAtlasPageSize * 4;
} // namespace

bool TextureCache::pageTextureIsCheap() const {
    return !spares_.empty() || pageTextures_ >= size_t(std::max(reservedPages_, 0)) ||
           getResidentBytes() + kPageBytes > budget_;
}

uint32_t TextureCache::takeUnusedPageTexture() {
    size_t best = SIZE_MAX;
    uint64_t bestUse = UINT64_MAX;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i] || !pages_[i]->handle || i == newestPage_) continue;
        uint64_t last = 0;
        bool allUnused = true;
        for (Texture* t : pages_[i]->members) {
            allUnused = allUnused && pictureUnused(t);
            last = std::max(last, lastUse_[t]);
        }
        if (allUnused && last < bestUse) best = i, bestUse = last;
    }
    if (best == SIZE_MAX) return 0;
    uint32_t handle = pages_[best]->handle;
    pages_[best]->handle = 0; // handed on, not destroyed
    std::vector<std::string> gone;
    dropPage(best, gone);
    forget(gone);
    return handle;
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
    if (page.handle) {
        renderer_->destroyTexture(page.handle);
        --pageTextures_;
    }
    for (Texture* t : page.members) gone.push_back(t->getPath());
    pages_[index].reset();
}

void TextureCache::forget(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        auto it = textures_.find(key);
        if (it == textures_.end()) continue;
        lastUse_.erase(it->second.get());
        textures_.erase(it);
    }
}

bool TextureCache::createPage(Page& page) {
    if (page.handle) return true;
    // A texture made before (every page has the same size) is reused where there is one: a new
    // one costs an allocation and clearing of 4 MiB in the frame that needs it.
    if (!spares_.empty()) {
        page.handle = spares_.back();
        spares_.pop_back();
    } else if (pageTextures_ >= size_t(std::max(reservedPages_, 0)) || getResidentBytes() + kPageBytes > budget_) {
        // Enough page textures, or no room for another one: the old page would go anyway.
        page.handle = takeUnusedPageTexture();
    }
    if (!page.handle) {
        page.handle = renderer_->createTexture(page.space.width(), page.space.height(), nullptr);
        if (!page.handle) return false;
        ++pageTextures_;
        ++pageTexturesMade_;
    }
    std::vector<uint8_t> white(kWhiteSide * kWhiteSide * 4, 255);
    renderer_->updateTexture(page.handle, 0, 0, kWhiteSide, kWhiteSide, white.data());
    notePeak();
    return true;
}

bool TextureCache::upload(Texture* texture, Loading& loading, std::chrono::steady_clock::time_point deadline,
                          bool mayMakePage) {
    DecodedPicture& picture = loading.job->result;
    if (!picture.error.empty() || picture.width != texture->getPixelsWide() ||
        picture.height != texture->getPixelsHigh()) {
        log("cannot decode picture \"%s\": %s", loading.job->name.c_str(),
            picture.error.empty() ? "its size changed" : picture.error.c_str());
        texture->setState(Texture::State::Failed);
        return true;
    }
    int x = 0, y = 0;
    if (loading.inAtlas && !pages_[loading.page]->handle && !mayMakePage && !pageTextureIsCheap()) {
        // Needed this very frame, but its page is not made yet: making one would stall the
        // frame, so the picture gets a small texture of its own (and a batch of its own).
        Page& page = *pages_[loading.page];
        page.members.erase(std::remove(page.members.begin(), page.members.end(), texture), page.members.end());
        loading.inAtlas = false;
        const int side = 2 * picture.border;
        uint32_t handle = renderer_->createTexture(picture.width + side, picture.height + side, picture.rgba.data());
        if (!handle) {
            texture->setState(Texture::State::Failed);
            return true;
        }
        texture->setOwnFramedHandle(handle, picture.border);
        texture->setState(Texture::State::Ready);
        notePeak();
        return true;
    }
    if (loading.inAtlas) {
        Page& page = *pages_[loading.page];
        if (!createPage(page)) {
            texture->setState(Texture::State::Failed);
            return true;
        }
        texture->setHandle(page.handle);
        x = loading.region.x;
        y = loading.region.y;
    } else if (!texture->getHandle()) {
        // An unused picture of the same size gives up its texture: that costs one picture a
        // decode later, in the background, where a new texture costs this frame an allocation.
        uint32_t handle = takeUnusedTexture(picture.width, picture.height);
        if (!handle) handle = renderer_->createTexture(picture.width, picture.height, nullptr);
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

void TextureCache::finishLoading(Texture* texture) { finish(texture, false); }


void TextureCache::finish(Texture* texture, bool mayMakePage) {
    auto it = loading_.find(texture);
    if (it == loading_.end()) return;
    // A frame that has to wait for a decode is a long one anyway: making the page costs little
    // more. A picture decoded already is quick to show, and should stay so.
    if (!worker_->complete(it->second->job)) mayMakePage = true;
    std::unique_ptr<Loading> loading = std::move(it->second);
    loading_.erase(it);
    upload(texture, *loading, std::chrono::steady_clock::time_point::max(), mayMakePage);
}

bool TextureCache::isDecoded(const Texture* texture) {
    auto it = loading_.find(const_cast<Texture*>(texture));
    return it != loading_.end() && worker_->isDone(it->second->job);
}

void TextureCache::finishAll() {
    while (!loading_.empty()) finish(loading_.begin()->first, true);
}

void TextureCache::update(double uploadBudgetMs) {
    // Pictures asked for go first: the first frames show the loading screen at once.
    const bool askedForLoading = std::any_of(loading_.begin(), loading_.end(), [](const auto& l) { return !l.second->ahead; });
    if (reserving_ && !askedForLoading) {
        // One a frame, within the budget; never again later, where it would be a hitch.
        if (pageTextures_ < size_t(std::max(reservedPages_, 0)) && getResidentBytes() + kPageBytes <= budget_) {
            if (uint32_t handle = renderer_->createTexture(kAtlasPageSize, kAtlasPageSize, nullptr)) {
                spares_.push_back(handle);
                ++pageTextures_;
                ++pageTexturesMade_;
                notePeak();
                return; // that was this frame's share
            }
        }
        reserving_ = false;
    }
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
            // Making a new page texture is a large allocation: it gets a frame of its own.
            if (it->second->inAtlas && !pages_[it->second->page]->handle && !pageTextureIsCheap()) {
                if (uploaded == 0) createPage(*pages_[it->second->page]);
                break;
            }
            ++uploaded;
            if (!upload(texture, *it->second, start + std::chrono::duration_cast<Clock::duration>(budget), true))
                break; // a large picture goes on next frame
            loading_.erase(it);
        }
        decoded_.erase(decoded_.begin(), decoded_.begin() + long(next));
    }
    if (loading_.empty()) decoded_.clear();
    loadAhead(uploadBudgetMs / 2);
    trimToBudget();
}

void TextureCache::loadAhead(double budgetMs) {
    if (!renderer_ || !renderer_->wantsPixels()) return;
    // Loading ahead never pushes out pictures already here: it stops a page short of the budget.
    const size_t pageBytes = size_t(kAtlasPageSize) * kAtlasPageSize * 4;
    if (getResidentBytes() + pageBytes > budget_) return;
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
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) bytes += texture->getOwnBytes();
    for (const auto& page : pages_)
        if (page && page->handle) bytes += size_t(page->space.width()) * size_t(page->space.height()) * 4;
    return bytes + spares_.size() * kPageBytes;
}

size_t TextureCache::getAtlasPageCount() const {
    return size_t(std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

void TextureCache::notePeak() { peak_ = std::max(peak_, getResidentBytes()); }

void TextureCache::trimToBudget() {
    size_t resident = getResidentBytes();
    if (resident <= budget_) return;
    // Only the cache holds an unused texture; a page can go when all of its pictures are unused.
    struct Candidate {
        uint64_t lastUse;
        const std::string* key; // a texture of its own
        size_t page;            // or a whole page
    };
    std::vector<Candidate> candidates;
    for (const auto& [key, texture] : textures_)
        if (texture->ownsHandle() && pictureUnused(texture.get()))
            candidates.push_back({lastUse_[texture.get()], &key, 0});
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]) continue;
        uint64_t last = 0;
        bool allUnused = true;
        for (Texture* t : pages_[i]->members) {
            allUnused = allUnused && pictureUnused(t);
            last = std::max(last, lastUse_[t]);
        }
        if (allUnused) candidates.push_back({last, nullptr, i});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUse < b.lastUse; });
    std::vector<std::string> gone;
    const size_t reserved = size_t(std::max(reservedPages_, 0));
    // First pictures of their own and pages beyond the reserved textures; the reserved pages
    // keep their pictures until a new page reuses their texture, unless the budget is still
    // passed without them (then spares go first).
    for (int pass = 0; pass < 2 && resident > budget_; ++pass) {
        if (pass == 1) {
            while (!spares_.empty() && resident > budget_) {
                renderer_->destroyTexture(spares_.back());
                spares_.pop_back();
                --pageTextures_;
                resident -= kPageBytes;
            }
        }
        for (Candidate& c : candidates) {
            if (resident <= budget_) break;
            if (c.key) {
                Texture* t = textures_[*c.key].get();
                if (!t->getHandle()) continue; // gone in the first pass
                resident -= t->getOwnBytes();
                renderer_->destroyTexture(t->getHandle());
                t->setHandle(0);
                gone.push_back(*c.key);
            } else {
                if (!pages_[c.page]) continue;
                const bool hasTexture = pages_[c.page]->handle != 0;
                if (pass == 0 && hasTexture && pageTextures_ <= reserved) continue;
                if (hasTexture) resident -= kPageBytes;
                dropPage(c.page, gone);
            }
        }
    }
    forget(gone);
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
            if (texture->ownsHandle()) renderer_->destroyTexture(texture->getHandle());
        for (auto& page : pages_)
            if (page && page->handle) renderer_->destroyTexture(page->handle);
        for (uint32_t handle : spares_) renderer_->destroyTexture(handle);
    }
    spares_.clear();
    pageTextures_ = 0;
    pages_.clear();
    newestPage_ = SIZE_MAX;
    foldersSeen_.clear();
    foldersToRead_.clear();
    filesAhead_.clear();
    lastUse_.clear();
    textures_.clear();
}

} // namespace nest
