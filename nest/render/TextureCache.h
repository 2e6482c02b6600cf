// Pictures by full path. With a drawing renderer, a picture's file is read and its size known at
// once, while its pixels are decoded on a worker thread and uploaded on the main thread a few at
// a time between frames (update); a picture drawn before that is finished on the spot, so nothing
// is ever drawn half loaded. Pictures that fit are packed into atlas pages in the order they are
// asked for (a scene's pictures come together); the pages are the layers of one texture made
// when the renderer is set, so a scene draws in very few batches and no page costs an
// allocation later. A new page takes a layer no page holds, else that of the least recently used
// page none of whose pictures is in use (those pictures are forgotten), else one freed by moving
// the pictures in use of a page (the one holding least of them that can) in between those of
// the others; failing all that, a picture gets a texture of its own. Pictures of their own that no
// node uses stay cached within the memory budget; a new texture is made only once the least
// recently asked-for of them have gone to make room for it. The first picture asked
// for from a folder starts loading the folder's other pictures ahead, in the background, where
// they push out no picture in use. Headless renderers only learn the size.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <deque>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

    // The atlas and about 11.7 MiB of pictures of their own: the backgrounds of both scenes of a
    // fade, wider than a page, and what overflows the pages in the busiest room and fade.
    static constexpr size_t kDefaultBudget = size_t(32) << 20;
    // A page holds a full-screen background of 1024 x 768 with its border, and more below it.
    static constexpr int kAtlasPageSize = 1032;
    // Atlas pages: layers of the one atlas texture. Five hold the busiest fade (the shared
    // buttons and the mother, the room choice going and a room's pictures coming) now that every
    // scene's background, painted too wide for a page, has a texture of its own; a sixth would
    // leave the budget no room for the two backgrounds of a fade.
    static constexpr int kAtlasPages = 5;

    // The renderer that receives decoded pixels; null means size only.
    void setRenderer(Renderer* renderer);
    // The GPU context was lost and `renderer` is the one made on the new context: every
    // picture in use is loaded again (decoded from its file, or its pixels made again) into new
    // textures, and the pictures nobody uses are forgotten. Textures keep their identity, so the
    // nodes that hold them draw them as before once they are in.
    void reloadForNewContext(Renderer* renderer);
    // Finds the file by bare name through the search paths (or takes a full path) and loads it.
    // Null, with a log line naming the file, if it cannot be found or is not a picture. A picture
    // whose header reads but whose pixels do not decode logs the same line when it is decoded,
    // and then draws nothing.
    Texture* addImage(const std::string& fileName);
    // Asks for these pictures and returns them held (those that cannot be found left out): a
    // scene keeps what it will show later, so it is decoded by then.
    std::vector<RefPtr<Texture>> addImages(const std::vector<std::string>& fileNames);
    // A texture made from pixels the caller already has (text, generated shapes), cached by key;
    // on an atlas page where it fits.
    Texture* addPixels(const std::string& key, int width, int height, const uint8_t* premultipliedRgba);
    // The same for pixels that take a while to make (text): `make` runs on the decoding thread
    // and returns width x height premultiplied RGBA; until then the texture is loading, like a
    // picture being decoded. Headless, nothing is made.
    Texture* addPixelsMadeLater(const std::string& key, int width, int height,
                                std::function<std::vector<uint8_t>()> make);
    // Loads these pictures ahead, in the background, before the folders' pictures loaded ahead:
    // only where they push out no picture in use, and held by nobody, so they are the first to
    // go when room is needed. For pictures a scene will likely show later (a celebration).
    void prefetch(const std::vector<std::string>& fileNames);
    // Makes, now, an unused texture of its own of this size, if pictures of it are too large for
    // a page: the first picture of that size takes it over instead of having one made in the
    // middle of a scene switch (a large allocation costs a frame milliseconds). For a loading
    // screen.
    void reserveTexture(int width, int height);
    Texture* getTextureForKey(const std::string& key);
    void removeAllTextures();

    // Between frames: uploads decoded pictures for about `uploadBudgetMs` of the main thread
    // (at least one), then frees unused pictures beyond the memory budget.
    void update(double uploadBudgetMs = 1.0);
    // Decodes (or waits for) and uploads one loading picture now, for drawing it this frame.
    void finishLoading(Texture* texture);
    // Finishes every loading picture.
    void finishAll();
    // Frees unused pictures of their own, least recently asked for first, until within the
    // budget. Atlas pages are memory held anyway: their pictures stay until a page is reused.
    void trimToBudget();

    // Called between frames (in update) each time the last picture loading is in, uploaded or
    // failed: a quiet moment, for example to give memory freed by decoding back to the system.
    void setWhenAllIn(std::function<void()> callback) { whenAllIn_ = std::move(callback); }

    void setMemoryBudget(size_t bytes) { budget_ = bytes; }
    size_t getMemoryBudget() const { return budget_; }
    // Texture memory held: pictures of their own, plus the atlas texture.
    size_t getResidentBytes() const;
    // The most texture memory held at once since the start, or since the last reset.
    size_t getPeakResidentBytes() const { return peak_; }
    void resetPeakResidentBytes() { peak_ = getResidentBytes(); }
    size_t getLoadingCount() const { return loading_.size(); }
    // Decoded and waiting for its upload.
    bool isDecoded(const Texture* texture);
    // The decoded pixels taken from the worker and not uploaded yet.
    size_t getDecodedBytesWaiting() const;
    // Pages holding pictures (or about to).
    size_t getAtlasPageCount() const;
    // How many pages the atlas texture has; changing it drops every texture.
    void setAtlasPageLimit(int pages);
    int getAtlasPageLimit() const { return pageLimit_; }
    // One line a page (its layer, pictures held and in use, the folders they come from), for
    // benchmarks and diagnostics.
    std::string describePages() const;
    // The pictures drawn before the worker had decoded them, so that the main thread waited or
    // decoded them itself, since the last call (the first 32; for benchmarks and diagnostics).
    std::vector<std::string> takeDecodeWaits() { return std::exchange(decodeWaits_, {}); }
    // Milliseconds the main thread spent finishing pictures on the spot (waiting for or doing
    // their decode, and their upload) since the last call.
    double takeOnTheSpotMs() { return std::exchange(onTheSpotMs_, 0.0); }

private:
    struct Page {
        int layer = -1; // none until its first picture is uploaded
        AtlasPage space{kAtlasPageSize, kAtlasPageSize};
        std::vector<Texture*> members;
    };
    struct Loading;

    Texture* insert(const std::string& key, Texture* texture);
    // Reads the header and starts decoding; `ahead` loads a picture nobody asked for yet (silently,
    // behind every picture asked for, and only where it pushes out no picture in use).
    Texture* load(const std::string& path, const std::string& name, bool ahead);
    // Places a new texture (in the atlas if it fits) and hands its job to the worker. False,
    // with nothing done, if `ahead` and it does not go in the atlas without pushing out a picture
    // in use.
    bool startLoading(Texture* texture, std::shared_ptr<DecodeWorker::Job> job, bool ahead);
    void loadAhead(double budgetMs);
    // Gives the page a layer of the atlas texture: a free one, that of a page none of whose
    // pictures is in use, or one freed by merging two pages. False if none of that can be done.
    bool givePageALayer(Page& page);
    // Frees a layer: the pictures in use of a page (not the newest; the one with least of them
    // whose pictures fit) are copied into the room between those in use on the other pages, and
    // its layer is returned (-1 if they fit nowhere). The other pictures of every page involved
    // are forgotten.
    int emptyAPage();
    // The layer of the least recently used page none of whose pictures is in use, whose pictures
    // are forgotten; -1 if there is no such page.
    int takeUnusedPageLayer();
    // The texture of an unused picture of its own of exactly this size (0 if there is none).
    uint32_t takeUnusedTexture(int w, int h);
    // Frees unused pictures of their own, least recently asked for first, until `bytes` more
    // fit within the budget: a new texture is made only once there is room for it, so the
    // budget holds while both scenes of a fade are drawn, not just after the frame.
    void makeRoomFor(size_t bytes);
    void dropPage(size_t index, std::vector<std::string>& gone);
    // Drops a page that holds no picture and no layer (a picture placed on it went elsewhere).
    void dropIfEmpty(size_t index);
    void forget(const std::vector<std::string>& keys);
    // Uploads what fits before the deadline; true when the picture is ready (or failed).
    bool upload(Texture* texture, Loading& loading, std::chrono::steady_clock::time_point deadline);
    void finish(Texture* texture);
    // Where a picture of this size goes in the atlas: a page index and region, or false if it is
    // too large to share a page (or it would need a new page and `mayOpenPage` is false).
    bool placeInAtlas(int w, int h, size_t& page, AtlasPage::Region& region, bool mayOpenPage = true);
    // Whether a new page could get a layer without taking one whose pictures are in use.
    bool hasRoomForAPage() const;
    static bool pageUnused(const Page& page);
    void placeOnPage(Texture* texture, Page& page, const AtlasPage::Region& region);
    void setRegion(Texture* texture, int layer, const AtlasPage::Region& region);
    void touch(const Texture* texture) { lastUse_[texture] = ++clock_; }
    void notePeak();
    // Drops every texture and makes the atlas texture anew for this renderer and page count.
    void remakeAtlas(Renderer* renderer, int pages);
    // Makes the atlas texture (pageLimit_ layers) for this renderer, with every layer free.
    void remakeAtlasTexture(Renderer* renderer);
    void freeEveryLayer();

    Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // How to make the pixels of textures that come from no file again, after a lost context.
    std::unordered_map<std::string, std::function<std::vector<uint8_t>()>> makers_;
    std::unordered_map<const Texture*, uint64_t> lastUse_;
    std::unordered_map<Texture*, std::unique_ptr<Loading>> loading_;
    std::unordered_set<std::string> foldersSeen_;
    std::deque<std::string> foldersToRead_, filesAhead_;
    std::vector<std::unique_ptr<Page>> pages_; // null where a page was freed
    size_t newestPage_ = SIZE_MAX;
    uint32_t atlas_ = 0;           // the atlas texture: kAtlasPageSize squared, pageLimit_ layers
    int pageLimit_ = kAtlasPages;
    std::vector<int> freeLayers_;  // layers no page holds
    std::vector<std::shared_ptr<DecodeWorker::Job>> decoded_; // taken from the worker, not uploaded yet
    std::vector<uint8_t> strip_; // an RGB picture's strip widened for its upload
    std::function<void()> whenAllIn_;
    bool loadedSinceAllIn_ = false;
    std::unique_ptr<DecodeWorker> worker_;
    std::vector<std::string> decodeWaits_;
    double onTheSpotMs_ = 0;
    uint64_t clock_ = 0;
    size_t budget_ = kDefaultBudget;
    size_t peak_ = 0;
};

} // namespace nest
