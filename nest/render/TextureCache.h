// Pictures by full path. With a drawing renderer, a picture's file is read and its size known at
// once, while its pixels are decoded on a worker thread and uploaded on the main thread a few at
// a time between frames (update); a picture drawn before that is finished on the spot, so nothing
// is ever drawn half loaded. Small pictures are packed into shared atlas pages in the order they
// are asked for (a scene's pictures come together), so a scene draws in a few batches. Pictures no
// node uses any more stay cached until texture memory passes the budget; then the least recently
// asked-for go first. Making an atlas page's texture is a large allocation (milliseconds on a
// software driver), so a few page textures are made in the first frames after the renderer is
// set (behind the loading screen) and then reused: once that many exist, a new page takes the
// texture of the least recently used page none of whose pictures is in use. The first picture asked for from a folder starts loading the folder's
// other small pictures ahead, in the background. Headless renderers only learn the size.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "nest/base/RefPtr.h"
#include "nest/render/AtlasPage.h"
#include "nest/render/DecodeWorker.h"
#include "nest/render/Texture.h"

namespace nest {

class Renderer;

class TextureCache {
public:
    static TextureCache& getInstance();
    ~TextureCache();

    static constexpr size_t kDefaultBudget = size_t(32) << 20;
    static constexpr int kAtlasPageSize = 1024;
    // Page textures made ahead, one a frame, once a drawing renderer is set; also how many page
    // textures are kept for reuse instead of being made anew.
    static constexpr int kReservedPages = 5;

    // The renderer that receives decoded pixels; null means size only.
    void setRenderer(Renderer* renderer);
    // Finds the file by bare name through the search paths (or takes a full path) and loads it.
    // Null, with a log line naming the file, if it cannot be found or is not a picture. A picture
    // whose header reads but whose pixels do not decode logs the same line when it is decoded,
    // and then draws nothing.
    Texture* addImage(const std::string& fileName);
    // A texture made from pixels the caller already has (text, generated shapes), cached by key.
    Texture* addPixels(const std::string& key, int width, int height, const uint8_t* premultipliedRgba);
    Texture* getTextureForKey(const std::string& key);
    void removeAllTextures();

    // Between frames: uploads decoded pictures for about `uploadBudgetMs` of the main thread
    // (at least one), then frees unused pictures beyond the memory budget.
    void update(double uploadBudgetMs = 1.0);
    // Decodes (or waits for) and uploads one loading picture now, for drawing it this frame. So
    // as not to stall the frame, a decoded picture whose atlas page is not made yet gets a
    // texture of its own.
    void finishLoading(Texture* texture);
    // Finishes every loading picture, making atlas pages as needed.
    void finishAll();
    // Frees unused pictures, least recently asked for first, until within the budget.
    void trimToBudget();

    void setMemoryBudget(size_t bytes) { budget_ = bytes; }
    size_t getMemoryBudget() const { return budget_; }
    // Texture memory held: pictures of their own, plus whole atlas pages.
    size_t getResidentBytes() const;
    size_t getPeakResidentBytes() const { return peak_; }
    size_t getLoadingCount() const { return loading_.size(); }
    // Decoded and waiting for its upload.
    bool isDecoded(const Texture* texture);
    size_t getAtlasPageCount() const;
    // Page textures made and holding no picture, ready for the next page.
    size_t getSparePageCount() const { return spares_.size(); }
    // Page textures made since the renderer was set (for checking that pages are reused).
    size_t getPageTexturesMade() const { return pageTexturesMade_; }
    void setReservedPages(int count) { reservedPages_ = count; }

private:
    struct Page {
        uint32_t handle = 0;
        AtlasPage space{kAtlasPageSize, kAtlasPageSize};
        std::vector<Texture*> members;
    };
    struct Loading;

    Texture* insert(const std::string& key, Texture* texture);
    // Reads the header and starts decoding; `ahead` loads a picture nobody asked for yet (small
    // ones only, silently, behind every picture asked for).
    Texture* load(const std::string& path, const std::string& name, bool ahead);
    void loadAhead(double budgetMs);
    bool createPage(Page& page);
    // Whether giving a page its texture now takes no new allocation (a spare or one to reuse).
    bool pageTextureIsCheap() const;
    // The pictures of the least recently used page none of whose pictures is in use are dropped,
    // and its texture returned (0 if there is no such page).
    uint32_t takeUnusedPageTexture();
    // The same for a texture of its own of exactly this size.
    uint32_t takeUnusedTexture(int w, int h);
    void dropPage(size_t index, std::vector<std::string>& gone);
    void forget(const std::vector<std::string>& keys);
    // Uploads what fits before the deadline; true when the picture is ready (or failed).
    // A picture whose page is not made yet gets a texture of its own unless `mayMakePage`.
    bool upload(Texture* texture, Loading& loading, std::chrono::steady_clock::time_point deadline, bool mayMakePage);
    void finish(Texture* texture, bool mayMakePage);
    // Where a picture of this size goes in the atlas: a page index and region, or false if it is
    // too large to share a page.
    bool placeInAtlas(int w, int h, size_t& page, AtlasPage::Region& region);
    void touch(const Texture* texture) { lastUse_[texture] = ++clock_; }
    void notePeak();

    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<const Texture*, uint64_t> lastUse_;
    std::unordered_map<Texture*, std::unique_ptr<Loading>> loading_;
    std::unordered_set<std::string> foldersSeen_;
    std::deque<std::string> foldersToRead_, filesAhead_;
    std::vector<std::unique_ptr<Page>> pages_; // null where a page was freed
    size_t newestPage_ = SIZE_MAX;
    std::vector<uint32_t> spares_; // page textures holding no picture
    size_t pageTextures_ = 0;      // page textures alive: those of pages plus the spares
    size_t pageTexturesMade_ = 0;
    int reservedPages_ = kReservedPages;
    bool reserving_ = false;       // still making the reserved page textures, one a frame
    std::vector<std::shared_ptr<DecodeWorker::Job>> decoded_; // taken from the worker, not uploaded yet
    std::unique_ptr<DecodeWorker> worker_;
    uint64_t clock_ = 0;
    size_t budget_ = kDefaultBudget;
    size_t peak_ = 0;
};

} // namespace nest
